// A student with only a Visa and a line of credit, no checking account: the fallback account is the lowest-id
// account, the Visa, so the Visa's own payment bill would be paid from the Visa.
import { create, type DevServer } from './fixture';

export interface Student {
  visa: number;
  line: number;
}

export async function seedStudent(server: DevServer): Promise<Student> {
  const visa = (await create(server, '/accounts', {
    name: 'Visa', type: 'credit_card', current_balance: 4800, interest_rate: 0.2299, cc_payment_type: 'fixed', cc_fixed_amount: 60,
  })).id;
  const line = (await create(server, '/accounts', {
    name: 'Student line', type: 'line_of_credit', current_balance: 6000, interest_rate: 0.085, loc_payment_type: 'interest_only',
  })).id;
  const scenario = ((await server.api('GET', '/scenarios')).body as { id: number }[])[0].id;
  await create(server, '/income_streams', { scenario_id: scenario, label: 'Campus job', amount: 300, frequency: 'monthly', start_month: '2026-01-01' });
  await create(server, '/bills', { label: 'Books', default_amount: 120, frequency: 'monthly', start_month: '2026-01-01', pay_from_account_id: visa });
  return { visa, line };
}
