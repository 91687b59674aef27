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

export interface MergedCouple {
  joint: number;
  riley: number;
  sam: number;
  savings: number;
}

// A couple merging two plans into one: Joint checking is the default account, Riley still pays $500 a month into it
// from Riley checking, and the rent, an allowance into Sam checking and two transfers to savings name no paying
// account, so Joint checking pays them.
export async function seedMergedCouple(server: DevServer): Promise<MergedCouple> {
  const joint = (await create(server, '/accounts', { name: 'Joint checking', type: 'checking', current_balance: 4000 })).id;
  const riley = (await create(server, '/accounts', { name: 'Riley checking', type: 'checking', current_balance: 2500 })).id;
  const sam = (await create(server, '/accounts', { name: 'Sam checking', type: 'checking', current_balance: 1800 })).id;
  const savings = (await create(server, '/accounts', { name: 'Joint savings', type: 'savings', current_balance: 9000 })).id;
  const answer = await server.api('PATCH', '/settings', { default_account_id: joint });
  if (answer.status !== 200) throw new Error(`setting the default account: ${JSON.stringify(answer.body)}`);
  const scenario = ((await server.api('GET', '/scenarios')).body as { id: number }[])[0].id;
  const monthly = { frequency: 'monthly', start_month: '2026-01-01' };
  await create(server, '/income_streams', { scenario_id: scenario, label: 'Salary — Riley', amount: 3000, ...monthly, deposit_account_id: riley });
  await create(server, '/income_streams', { scenario_id: scenario, label: 'Salary — Sam', amount: 2800, ...monthly, deposit_account_id: sam });
  await create(server, '/bills', { label: 'Riley to joint', default_amount: 500, ...monthly, pay_from_account_id: riley, pay_to_account_id: joint });
  await create(server, '/bills', { label: 'Rent', default_amount: 1800, ...monthly });
  await create(server, '/bills', { label: 'Allowance for Sam', default_amount: 200, ...monthly, pay_to_account_id: sam });
  await create(server, '/one_time_transfers', { label: 'Sam to savings', amount: 500, planned_month: '2026-05-01', to_account_id: savings });
  await create(server, '/one_time_transfers', { label: 'Top up savings', amount: 50, planned_month: '2026-05-01', to_account_id: savings });
  return { joint, riley, sam, savings };
}
