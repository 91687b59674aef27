// A plan of one minimum-payment card, paid from a checking account a salary fills, and the month the projection
// first has the card at 0. The minimum payment falls with the balance, so today's payment held fixed would pay
// the card off years before the projection does.
import { create, expect, type DevServer } from './fixture';

export interface MinimumCardPlan {
  cardId: number;
  months: string[];
  // Where in `months` the card is first at 0.
  paidOff: number;
}

export async function seedMinimumCard(server: DevServer, balance: number): Promise<MinimumCardPlan> {
  const checking = await create(server, '/accounts', { name: 'Everyday', type: 'checking', current_balance: 20000 });
  await create(server, '/income_streams', { scenario_id: 1, label: 'Salary', amount: 4000, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: checking.id });
  const card = await create(server, '/accounts', {
    name: 'Visa',
    type: 'credit_card',
    current_balance: balance,
    interest_rate: 0.2299,
    cc_payment_type: 'minimum',
    cc_payment_account_id: checking.id,
  });
  const projection = (await server.api('POST', '/projection', {})).body as { months: Record<string, { account_balances: Record<string, number> }> };
  const months = Object.keys(projection.months);
  const paidOff = months.findIndex((m) => projection.months[m].account_balances[String(card.id)] === 0);
  expect(paidOff, 'the projection pays the card off years ahead').toBeGreaterThan(60);
  return { cardId: card.id, months, paidOff };
}
