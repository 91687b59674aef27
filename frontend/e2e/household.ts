// A realistic household built through the API, for the tests that look at every view: six accounts of every
// kind, two earners, bills of every flag, events over three years, transfers, milestones and two sandboxes.
// Balances are stamped with the server's day.
import { create, type DevServer } from './fixture';

// A $400 monthly Groceries envelope paid from the given account since January 2026.
export function groceriesEnvelope(server: DevServer, accountId: number) {
  return create(server, '/bills', {
    label: 'Groceries',
    default_amount: 400,
    frequency: 'monthly',
    start_month: '2026-01-01',
    pay_from_account_id: accountId,
    is_envelope: 1,
  });
}

export async function seedHousehold(server: DevServer): Promise<void> {
  const checking = await create(server, '/accounts', {
    name: 'Everyday checking',
    type: 'checking',
    current_balance: 4218.37,
  });
  const savings = await create(server, '/accounts', { name: 'Rainy day savings', type: 'savings', current_balance: 12500, interest_rate: 0.041 });
  const visa = await create(server, '/accounts', {
    name: 'Visa Signature',
    type: 'credit_card',
    current_balance: 2340.12,
    interest_rate: 0.2299,
    cc_payment_type: 'minimum',
    cc_payment_account_id: checking.id,
  });
  await create(server, '/accounts', {
    name: 'Store card',
    type: 'credit_card',
    current_balance: 860,
    interest_rate: 0.2649,
    cc_payment_type: 'fixed',
    cc_fixed_amount: 150,
    cc_payment_account_id: checking.id,
  });
  const brokerage = await create(server, '/accounts', { name: 'Brokerage', type: 'investment', current_balance: 48200, interest_rate: 0.065 });
  await create(server, '/accounts', {
    name: 'Home equity line',
    type: 'line_of_credit',
    current_balance: 8500,
    interest_rate: 0.0825,
    loc_payment_type: 'interest_only',
  });
  await server.api('PATCH', '/settings', { default_account_id: checking.id });
  // Each balance stamped with the server's day, as a user who has just entered them all.
  const accounts = (await server.api('GET', '/accounts')).body as { id: number; current_balance: number }[];
  for (const a of accounts) await server.api('PUT', `/accounts/${a.id}/balance`, { current_balance: a.current_balance });

  const scenarios = (await server.api('GET', '/scenarios')).body as { id: number }[];
  const scenario = scenarios[0].id;
  await create(server, '/income_streams', {
    scenario_id: scenario,
    label: 'Salary — Dana',
    amount: 3850,
    frequency: 'biweekly',
    start_month: '2025-01-01',
    deposit_account_id: checking.id,
  });
  const salary = await create(server, '/income_streams', {
    scenario_id: scenario,
    label: 'Salary — Sam',
    amount: 2900,
    frequency: 'monthly',
    start_month: '2025-06-01',
    end_month: '2041-12-01',
    deposit_account_id: checking.id,
  });
  await create(server, '/income_adjustments', { income_stream_id: salary.id, effective_month: '2027-01-01', new_amount: 3100 });
  await create(server, '/income_streams', {
    scenario_id: scenario,
    label: 'Freelance design',
    amount: 650,
    frequency: 'monthly',
    start_month: '2026-01-01',
    deposit_account_id: savings.id,
  });

  const from = { pay_from_account_id: checking.id };
  await create(server, '/bills', { label: 'Mortgage', category: 'Housing', default_amount: 1985.4, start_month: '2024-08-01', loan_is_amortized: 1, loan_original_principal: 320000, loan_annual_rate: 0.0625, loan_term_months: 360, loan_origination_date: '2021-08-01', ...from });
  await create(server, '/bills', { label: 'Groceries', category: 'Food', default_amount: 720, start_month: '2026-01-01', is_envelope: 1, ...from });
  const heating = await create(server, '/bills', { label: 'Gas & heating', category: 'Utilities', default_amount: 140, start_month: '2026-01-01', is_seasonal: 1, ...from });
  for (const [month, amount] of [[1, 260], [2, 235], [12, 220], [7, 45]]) {
    const answer = await server.api('PUT', `/bills/${heating.id}/overrides/${month}`, { amount });
    if (answer.status !== 200) throw new Error(JSON.stringify(answer.body));
  }
  const internet = await create(server, '/bills', { label: 'Internet & phone', category: 'Utilities', default_amount: 118.99, start_month: '2025-01-01', escalation_rate: 0.03, ...from });
  await create(server, '/bill_schedule', { bill_id: internet.id, effective_month: '2026-09-01', amount: 89.99, label: 'Promo rate' });
  await create(server, '/bills', { label: 'Car insurance', category: 'Insurance', default_amount: 612, frequency: 'semiannual', start_month: '2026-04-01', ...from });
  await create(server, '/bills', { label: 'Streaming bundle', category: 'Subscriptions', default_amount: 24.99, start_month: '2025-03-01', end_month: '2027-02-01', ...from });

  await create(server, '/one_time_income', { label: 'Tax refund', amount: 1840, planned_month: '2026-04-01', deposit_account_id: checking.id });
  await create(server, '/one_time_income', { label: 'Year-end bonus', amount: 6500, planned_month: '2026-12-01', deposit_account_id: checking.id });
  await create(server, '/one_time_income', { label: 'Sale of the old car — private buyer', amount: 11250.75, planned_month: '2027-05-01', deposit_account_id: savings.id });
  await create(server, '/one_time_income', { label: 'Gift', amount: 500, planned_month: '2028-02-01' });
  await create(server, '/one_time_expenses', { label: 'Dentist', amount: 380, planned_month: '2026-03-01', pay_from_account_id: checking.id });
  await create(server, '/one_time_expenses', { label: 'Roof repair', amount: 14800, planned_month: '2027-09-01', pay_from_account_id: savings.id });
  await create(server, '/one_time_expenses', { label: 'Family trip to Lisbon', amount: 6200, planned_month: '2028-07-01', pay_from_account_id: checking.id });
  await create(server, '/one_time_transfers', { label: 'Sweep bonus to brokerage', amount: 4000, planned_month: '2026-12-01', from_account_id: checking.id, to_account_id: brokerage.id });
  await create(server, '/one_time_transfers', { label: 'Pay down Visa', amount: 1500, planned_month: '2026-04-01', from_account_id: savings.id, to_account_id: visa.id });

  await create(server, '/milestones', { label: 'Kid starts college', planned_month: '2031-09', emoji: '🎓' });
  await create(server, '/milestones', { label: 'Retirement', planned_month: '2042-01' });

  const sandbox = await create(server, '/sandboxes', { label: 'Sam goes part-time', color: '#D97706' });
  await create(server, `/sandboxes/${sandbox.id}/cutoffs`, { income_stream_id: salary.id, cutoff_month: '2028-01-01' });
  await create(server, `/sandboxes/${sandbox.id}/bills`, { label: 'Childcare', amount: 900, frequency: 'monthly', start_month: '2027-01-01' });
  await create(server, '/sandboxes', { label: 'Sell the house', color: '#C2410C' });
}
