// A couple who keep their own checking accounts and share a savings account, with no default account set: the
// first checking account (Alex's) pays for whatever names no account. Sam's account has a bill and a transfer
// paying into it and a transfer out of it, so that deleting it touches each kind.
import { create, type DevServer } from './fixture';

export interface Couple {
  alex: number;
  sam: number;
  savings: number;
}

export async function seedCouple(server: DevServer): Promise<Couple> {
  const alex = (await create(server, '/accounts', { name: 'Alex checking', type: 'checking', current_balance: 3200 })).id;
  const sam = (await create(server, '/accounts', { name: 'Sam checking', type: 'checking', current_balance: 1800 })).id;
  const savings = (await create(server, '/accounts', { name: 'Joint savings', type: 'savings', current_balance: 9000 })).id;
  const scenario = ((await server.api('GET', '/scenarios')).body as { id: number }[])[0].id;
  const monthly = { frequency: 'monthly', start_month: '2026-01-01' };
  await create(server, '/income_streams', { scenario_id: scenario, label: 'Salary — Alex', amount: 4200, ...monthly, deposit_account_id: alex });
  await create(server, '/income_streams', { scenario_id: scenario, label: 'Salary — Sam', amount: 3100, ...monthly, deposit_account_id: sam });
  await create(server, '/bills', { label: 'Rent', default_amount: 1800, ...monthly, pay_from_account_id: alex });
  await create(server, '/bills', { label: 'Phone', default_amount: 65, ...monthly, pay_from_account_id: sam });
  await create(server, '/bills', { label: 'Allowance for Sam', default_amount: 200, ...monthly, pay_from_account_id: alex, pay_to_account_id: sam });
  await create(server, '/one_time_transfers', { label: 'Sam to savings', amount: 500, planned_month: '2026-05-01', from_account_id: sam, to_account_id: savings });
  await create(server, '/one_time_transfers', { label: 'Alex to Sam', amount: 300, planned_month: '2026-05-01', from_account_id: alex, to_account_id: sam });
  return { alex, sam, savings };
}
