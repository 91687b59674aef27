// A retiree whose pension goes to Checking, the default account, and who draws down savings into it: a transfer or bill into Checking left on
// "Default account" would be paid from Checking itself and move nothing.
import { create, type DevServer } from './fixture';

export interface Retiree {
  checking: number;
  savings: number;
}

export async function seedRetiree(server: DevServer): Promise<Retiree> {
  const checking = (await create(server, '/accounts', { name: 'Checking', type: 'checking', current_balance: 6000 })).id;
  const savings = (await create(server, '/accounts', { name: 'Savings', type: 'savings', current_balance: 250000 })).id;
  const answer = await server.api('PATCH', '/settings', { default_account_id: checking });
  if (answer.status !== 200) throw new Error(`setting the default account: ${JSON.stringify(answer.body)}`);
  const scenario = ((await server.api('GET', '/scenarios')).body as { id: number }[])[0].id;
  await create(server, '/income_streams', { scenario_id: scenario, label: 'Pension', amount: 2400, frequency: 'monthly', start_month: '2026-01-01', deposit_account_id: checking });
  return { checking, savings };
}

export type Forecast = { months: Record<string, { account_balances: Record<string, number>; bills_applied?: Record<string, number> }> };

// What the forecast's month did to an account: its balance that month less the month before's.
export function monthChange(p: Forecast, month: string, previous: string, id: number): number {
  return p.months[month].account_balances[String(id)] - p.months[previous].account_balances[String(id)];
}
