// A household at the edges of what is legal and real: a 68-character account name, a balance of $123,456,789.12,
// a checking account that falls below −$800,000, a bill of $999,999,999.99, 25 bills with long labels, a
// milestone in every month of 2027 (for the live plan and for the selected sandbox), 9 sandboxes (the selected
// one with a 68-character name and the darkest palette colour) and 28 accounts, so 31 chart series.
import { create, type DevServer } from './fixture';

export const longAccountName = 'Joint household checking at Riverside Community Credit Union, Elm St';
export const longSandboxName = 'Both of us retire early and open a small bakery on the coast in 2031';
export const hugeBalance = 123456789.12;
export const hugeBill = 999999999.99;

// The local storage that shows every series at "All" with every account a column, the long name and the
// largest balance among the tiles and the long name in the Cash Flow summary.
export function edgeStorage(household: EdgeHousehold): Record<string, string> {
  const series = ['total_income', 'total_expenses', 'net_worth', ...household.accountIds.map((id) => `account_${id}`)];
  return {
    dashboard_active_series: JSON.stringify(series),
    dashboard_chart_range: 'null',
    dashboard_show_net_worth: 'true',
    dashboard_status_accounts: JSON.stringify(household.tileIds.map(String)),
    cashflow_summary_accounts: JSON.stringify([household.longAccountId, household.tileIds[2]].map(String)),
  };
}

const cards: [string, number, number, string][] = [
  ['Platinum travel rewards card from Northern Lakes Bank — joint holders', 18450.77, 0.2499, 'minimum'],
  ['Visa Signature', 2340.12, 0.2299, 'minimum'],
  ['Store card', 860, 0.2649, 'fixed'],
  ['Hardware store card', 1290.5, 0.2899, 'fixed'],
  ['Airline miles card', 7420.33, 0.2199, 'minimum'],
  ['Gas station card', 310.2, 0.2799, 'fixed'],
  ['Cash back card', 0, 0.1999, 'full'],
  ['Furniture financing card', 4999.99, 0.2999, 'fixed'],
  ['Department store card', 1540, 0.2749, 'minimum'],
  ['Electronics store card', 2210.45, 0.2549, 'fixed'],
  ['Medical expenses card', 3875.6, 0.1799, 'fixed'],
  ['Grocery rewards card', 0, 0.2149, 'full'],
  ['Balance transfer card', 9800, 0.0999, 'fixed'],
];

const bills: [string, string, number, string?][] = [
  ['Mortgage on the lakeside townhouse with the escrow for taxes included', 'Housing', 2985.4],
  ['Homeowners association dues for Lakeside Commons, including the pool', 'Housing', 412.5],
  ['Electricity from Riverside Power & Light, budget billing plan', 'Utilities', 186.25],
  ['Natural gas and heating for the townhouse, seasonal winter amounts', 'Utilities', 140],
  ['Water, sewer and trash collection from the city utilities department', 'Utilities', 96.4],
  ['Internet, phone and television bundle with the premium sports channels', 'Utilities', 189.99],
  ['Groceries and household supplies for the whole family each month', 'Food', 1250],
  ['Restaurants, take-away and coffee on the way to work every morning', 'Food', 420],
  ['Car insurance for both cars with the roadside assistance add-on', 'Insurance', 612, 'semiannual'],
  ['Term life insurance policy for both of us, twenty-year level premium', 'Insurance', 88.3],
  ['Homeowners insurance and the separate flood policy for the townhouse', 'Insurance', 1450, 'annual'],
  ['Streaming bundle of films, series and music for the whole household', 'Subscriptions', 45.97],
  ['Gym membership for the two of us at the community recreation centre', 'Health', 119],
  ['After-school programme and summer day camp for the younger child', 'Childcare', 640],
  ['Piano lessons every Tuesday with the teacher from the music school', 'Education', 220],
  ['Student loan repayment for the graduate degree, income-driven plan', 'Debt', 480],
  ['Car loan for the family minivan from the dealership finance company', 'Transport', 529.14],
  ['Fuel, parking and tolls for the commute into the city centre daily', 'Transport', 310],
  ['Public transit monthly passes for the older child going to college', 'Transport', 98],
  ['Pet food, insurance and check-ups for the dog and the two old cats', 'Pets', 175.5],
  ['Donations to the food bank, the animal shelter and the library fund', 'Giving', 150],
  ['Property tax instalments to the county assessor for the townhouse', 'Taxes', 2150, 'semiannual'],
  ['Cloud storage, password manager and the family photo backup service', 'Subscriptions', 21.98],
  ['Phone plan with four lines and the unlimited data for the teenagers', 'Utilities', 165],
  ['Estate tax settlement for the family trust under the court order', 'Taxes', hugeBill, 'annual'],
];

export interface EdgeHousehold {
  accountIds: number[];
  longAccountId: number;
  // The long name, the brokerage, the everyday checking, the long-named card, the reserve and a line of credit.
  tileIds: number[];
}

// 28 accounts: three checking (the first with the long name), four savings, five investments, thirteen cards
// and three lines of credit.
async function seedAccounts(server: DevServer): Promise<{ ids: number[]; tiles: number[]; everyday: number; long: number; reserve: number; brokerage: number }> {
  const account = (body: object) => create(server, '/accounts', body);
  const long = await account({ name: longAccountName, type: 'checking', current_balance: 18250.44 });
  const everyday = await account({ name: 'Everyday checking', type: 'checking', current_balance: 4218.37 });
  await account({ name: 'Second checking', type: 'checking', current_balance: 950 });
  await account({ name: 'Rainy day savings', type: 'savings', current_balance: 12500, interest_rate: 0.041 });
  const reserve = await account({ name: 'Trust settlement reserve', type: 'savings', current_balance: 250000, interest_rate: 0.035 });
  await account({ name: 'Holiday savings', type: 'savings', current_balance: 1800 });
  await account({ name: 'Emergency fund', type: 'savings', current_balance: 22000, interest_rate: 0.045 });
  const brokerage = await account({ name: 'Brokerage', type: 'investment', current_balance: hugeBalance, interest_rate: 0.065 });
  await account({ name: 'Retirement 401(k)', type: 'investment', current_balance: 312400, interest_rate: 0.07 });
  await account({ name: 'Roth IRA', type: 'investment', current_balance: 88200, interest_rate: 0.07 });
  await account({ name: 'Health savings', type: 'investment', current_balance: 9400, interest_rate: 0.05 });
  await account({ name: 'College savings plan', type: 'investment', current_balance: 41000, interest_rate: 0.06 });
  const cardIds: number[] = [];
  for (const [name, balance, rate, mode] of cards) {
    const card = await account({
      name,
      type: 'credit_card',
      current_balance: balance,
      interest_rate: rate,
      cc_payment_type: mode,
      ...(mode === 'fixed' ? { cc_fixed_amount: 150 } : {}),
      cc_payment_account_id: everyday.id,
    });
    cardIds.push(card.id);
  }
  await account({ name: 'Home equity line', type: 'line_of_credit', current_balance: 8500, interest_rate: 0.0825, loc_payment_type: 'interest_only' });
  await account({ name: 'Personal line of credit', type: 'line_of_credit', current_balance: 2500, interest_rate: 0.11, loc_payment_type: 'interest_only' });
  const business = await account({ name: 'Business line of credit', type: 'line_of_credit', current_balance: 15000, interest_rate: 0.095, loc_payment_type: 'interest_only' });
  await server.api('PATCH', '/settings', { default_account_id: everyday.id });
  const listed = (await server.api('GET', '/accounts')).body as { id: number; current_balance: number }[];
  // Each balance stamped with the server's day.
  for (const a of listed) await server.api('PUT', `/accounts/${a.id}/balance`, { current_balance: a.current_balance });
  const tiles = [long.id, brokerage.id, everyday.id, cardIds[0], reserve.id, business.id];
  return { ids: listed.map((a) => a.id), tiles, everyday: everyday.id, long: long.id, reserve: reserve.id, brokerage: brokerage.id };
}

async function seedPlan(server: DevServer, ids: { everyday: number; long: number; reserve: number; brokerage: number }): Promise<{ salary: number; firstBill: number }> {
  const scenarios = (await server.api('GET', '/scenarios')).body as { id: number }[];
  const scenario = scenarios[0].id;
  await create(server, '/income_streams', {
    scenario_id: scenario,
    label: 'Salary — Dana, senior engineer at the regional hospital network',
    amount: 2850,
    frequency: 'biweekly',
    start_month: '2025-01-01',
    deposit_account_id: ids.everyday,
  });
  const salary = await create(server, '/income_streams', {
    scenario_id: scenario,
    label: 'Salary — Sam, part-time teaching at the community college',
    amount: 1900,
    frequency: 'monthly',
    start_month: '2025-06-01',
    end_month: '2041-12-01',
    deposit_account_id: ids.long,
  });
  // Paid into the reserve in the month its estate tax of the same amount leaves it.
  await create(server, '/income_streams', {
    scenario_id: scenario,
    label: 'Trust distribution from the family estate, paid out once a year',
    amount: hugeBill,
    frequency: 'annual',
    start_month: '2065-06-01',
    deposit_account_id: ids.reserve,
  });
  await create(server, '/income_adjustments', { income_stream_id: salary.id, effective_month: '2027-01-01', new_amount: 2100 });

  let firstBill = 0;
  for (const [i, [label, category, amount, frequency]] of bills.entries()) {
    const huge = amount === hugeBill;
    const bill = await create(server, '/bills', {
      label,
      category,
      default_amount: amount,
      frequency: frequency ?? 'monthly',
      start_month: huge ? '2065-06-01' : '2025-01-01',
      ...(i % 4 === 1 ? { end_month: '2029-08-01' } : {}),
      ...(i === 3 ? { is_seasonal: 1 } : {}),
      ...(i === 6 || i === 7 ? { is_envelope: 1 } : {}),
      ...(i === 5 ? { escalation_rate: 0.03 } : {}),
      pay_from_account_id: huge ? ids.reserve : label.startsWith('Restaurants') ? ids.long : ids.everyday,
    });
    if (i === 0) firstBill = bill.id;
  }

  const oneTime = (kind: string, body: object) => create(server, `/${kind}`, body);
  await oneTime('one_time_income', { label: 'Inheritance from the estate of great-aunt Margaret, after probate', amount: 987654321.09, planned_month: '2065-12-01', deposit_account_id: ids.brokerage });
  await oneTime('one_time_income', { label: 'Year-end bonus', amount: 6500, planned_month: '2026-12-01', deposit_account_id: ids.long });
  await oneTime('one_time_expenses', { label: 'Roof replacement with the new gutters and the skylight over the stairs', amount: 48800, planned_month: '2027-09-01', pay_from_account_id: ids.everyday });
  await oneTime('one_time_expenses', { label: 'Family trip to Lisbon', amount: 6200, planned_month: '2028-07-01', pay_from_account_id: ids.long });
  await oneTime('one_time_transfers', { label: 'Sweep the year-end bonus into the brokerage account before January', amount: 4000, planned_month: '2026-12-01', from_account_id: ids.long, to_account_id: ids.brokerage });

  const emoji = ['🎓', '🏡', '🚗', '💍', '🐶', '🎉', '✈️', '👶', '📚', '🏖️', '🎂', '🎄'];
  for (let m = 1; m <= 12; m++) {
    const month = `2027-${String(m).padStart(2, '0')}`;
    await create(server, '/milestones', { label: `Milestone of month ${m}: the family celebrates`, planned_month: month, emoji: emoji[m - 1] });
  }
  return { salary: salary.id, firstBill };
}

// Nine sandboxes; the one listed first (so selected) gets the long name and the darkest colour.
async function seedSandboxes(server: DevServer, plan: { salary: number; firstBill: number }): Promise<void> {
  const palette = ['#78350F', '#D97706', '#C2410C', '#B91C1C', '#CA8A04', '#92400E', '#EA580C', '#A16207', '#D97706'];
  const labels = [longSandboxName, 'Sam goes part-time', 'Sell the house', 'Move to the city', 'Second child', 'Early retirement', 'Sabbatical year', 'New car', 'Pay off the cards'];
  for (const label of labels) await create(server, '/sandboxes', { label });
  // Made within one second they list by id, else newest first: name and colour them by where they are listed.
  const listed = (await server.api('GET', '/sandboxes')).body as { id: number }[];
  for (const [i, s] of listed.entries()) {
    const answer = await server.api('PATCH', `/sandboxes/${s.id}`, { label: labels[i], color: palette[i] });
    if (answer.status !== 200) throw new Error(JSON.stringify(answer.body));
  }
  const selected = listed[0].id;
  await create(server, `/sandboxes/${selected}/cutoffs`, { income_stream_id: plan.salary, cutoff_month: '2031-01-01' });
  await create(server, `/sandboxes/${selected}/bill_stops`, { bill_id: plan.firstBill, stop_month: '2031-06-01' });
  await create(server, `/sandboxes/${selected}/income_streams`, {
    label: 'Bakery takings after the rent, the flour and the part-time baker',
    amount: 3250.5,
    frequency: 'monthly',
    start_month: '2031-06-01',
    escalation_rate: 0.025,
  });
  await create(server, `/sandboxes/${selected}/bills`, {
    label: 'Lease on the shop front by the harbour with the oven and the fittings',
    amount: 2400,
    frequency: 'monthly',
    start_month: '2031-03-01',
    end_month: '2041-02-01',
  });
  for (let m = 1; m <= 12; m++) {
    const month = `2027-${String(m).padStart(2, '0')}`;
    await create(server, '/milestones', { label: `Bakery step ${m}: another part of the plan`, planned_month: month, emoji: '🥐', sandbox_session_id: selected });
  }
}

export async function seedEdgeHousehold(server: DevServer): Promise<EdgeHousehold> {
  const accounts = await seedAccounts(server);
  const plan = await seedPlan(server, accounts);
  await seedSandboxes(server, plan);
  return { accountIds: accounts.ids, longAccountId: accounts.long, tileIds: accounts.tiles };
}
