// A household made at random from a seed through the API, as a user would make it, with every path an entry's
// money can take in a month: cards in each payment mode, lines of credit, savings and investments that grow,
// bills paid from a card (one always into that card while a cash account exists), into a debt or into the
// account that pays them, households of debts alone, transfers into debts or to no account, and entries that
// name a deleted account (its references then empty) or a closed one (references kept, account out of the plan).
import { create, expect, type DevServer } from './fixture';

// The projection runs from the server's day (March 2026) to January of its end year; the entries fall in the
// months from a year before the server's day to the December before that.
export const projectionEndYear = 2028;
const firstMonth = { year: 2025, month: 3 };
const firstMonthText = `${firstMonth.year}-${String(firstMonth.month).padStart(2, '0')}-01`;
const monthCount = (projectionEndYear - 1 - firstMonth.year) * 12 + 12 - firstMonth.month + 1;

// mulberry32: a small generator whose run depends on the seed alone.
function generator(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (lo: number, hi: number) => lo + Math.floor(next() * (hi - lo + 1));
  return {
    chance: (p: number) => next() < p,
    int,
    pick: <T>(xs: readonly T[]): T => xs[int(0, xs.length - 1)],
    cents: (lo: number, hi: number) => int(Math.round(lo * 100), Math.round(hi * 100)) / 100,
    rate: (lo: number, hi: number) => int(Math.round(lo * 10000), Math.round(hi * 10000)) / 10000,
    month: (from = 0) => {
      const k = firstMonth.month - 1 + int(from, monthCount - 1);
      return `${firstMonth.year + Math.floor(k / 12)}-${String((k % 12) + 1).padStart(2, '0')}-01`;
    },
  };
}

type Random = ReturnType<typeof generator>;
// An account field as entries give it: an account's id or none.
type Ref = number | null;

const cardModes = ['full', 'minimum', 'fixed'] as const;
const billFrequencies = ['monthly', 'monthly', 'monthly', 'bimonthly', 'quarterly', 'semiannual', 'annual'] as const;
const incomeFrequencies = ['weekly', 'biweekly', ...billFrequencies] as const;

interface Accounts {
  cash: number[];
  debts: number[];
  cards: number[];
  all: number[];
  deleted: number;
  closed: number;
}

type Make = (body: Record<string, unknown>) => Promise<void>;

async function makeCash(r: Random, live: Make) {
  for (let i = r.int(1, 2); i > 0; i--) await live({ type: 'checking', current_balance: r.cents(-500, 8000) });
  for (let i = r.int(1, 2); i > 0; i--) {
    await live({ type: 'savings', current_balance: r.cents(0, 20000), ...(r.chance(0.8) ? { interest_rate: r.rate(0.005, 0.06) } : {}) });
  }
  if (r.chance(0.6)) await live({ type: 'investment', current_balance: r.cents(0, 50000), interest_rate: r.rate(0.02, 0.09) });
  if (r.chance(0.3)) await live({ type: 'other', current_balance: r.cents(0, 3000) });
}

async function makeCards(r: Random, live: Make, cash: readonly number[]) {
  for (let i = r.int(1, 3); i > 0; i--) {
    const mode = r.pick(cardModes);
    const payer = r.chance(0.85) && cash.length > 0;
    await live({
      type: 'credit_card',
      current_balance: r.chance(0.2) ? 0 : r.cents(20, 4000),
      interest_rate: r.rate(0.12, 0.3),
      cc_payment_type: mode,
      ...(mode === 'fixed' ? { cc_fixed_amount: r.cents(25, 400) } : {}),
      ...(payer ? { cc_payment_account_id: r.pick(cash) } : {}),
    });
  }
}

async function makeLines(r: Random, live: Make, least: number) {
  for (let i = r.int(least, 2); i > 0; i--) {
    await live({
      type: 'line_of_credit',
      current_balance: r.cents(0, 12000),
      ...(r.chance(0.85) ? { interest_rate: r.rate(0.04, 0.14) } : {}),
      ...(r.chance(0.6) ? { loc_payment_type: 'interest_only' } : {}),
    });
  }
}

async function makeAccounts(server: DevServer, r: Random): Promise<Accounts> {
  const cash: number[] = [];
  const debts: number[] = [];
  const cards: number[] = [];
  let count = 0;
  const account = async (body: Record<string, unknown>) => (await create(server, '/accounts', { name: `${String(body.type)} ${++count}`, ...body })).id;
  const live = async (body: Record<string, unknown>) => {
    const id = await account(body);
    (body.type === 'credit_card' || body.type === 'line_of_credit' ? debts : cash).push(id);
    if (body.type === 'credit_card') cards.push(id);
  };
  // Now and then only debts, as a student with cards and a line: the first of them pays for whatever names no
  // account, its own payment bill too, which then moves nothing. In half of these a line comes first, so that an
  // account the summary offers is the one that would pay itself.
  const debtsOnly = r.chance(0.15);
  const linesFirst = debtsOnly && r.chance(0.5);
  if (!debtsOnly) await makeCash(r, live);
  if (linesFirst) await makeLines(r, live, 1);
  await makeCards(r, live, cash);
  if (!linesFirst) await makeLines(r, live, debtsOnly ? 1 : 0);
  // A checking account or a card with its payment bill, deleted or closed once entries name it.
  const payer = cash.length > 0 ? { cc_payment_account_id: cash[0] } : {};
  const doomed = () =>
    account(r.chance(0.5) ? { type: 'checking', current_balance: r.cents(0, 3000) } : { type: 'credit_card', current_balance: r.cents(0, 1500), interest_rate: 0.2, cc_payment_type: 'fixed', cc_fixed_amount: 60, ...payer });
  const deleted = await doomed();
  const closed = await doomed();
  return { cash, debts, cards, all: [...cash, ...debts], deleted, closed };
}

// An account an entry names: mostly a live one, sometimes none, the deleted or the closed one.
function anyRef(r: Random, a: Accounts, live: readonly number[] = a.all): Ref {
  const roll = r.int(0, 11);
  if (roll === 0) return null;
  if (roll === 1) return a.deleted;
  if (roll === 2) return a.closed;
  return r.pick(live);
}

async function makeEntries(server: DevServer, r: Random, a: Accounts, scenario: number) {
  const dated = (kind: 'start' | 'planned') => (kind === 'start' ? { start_month: r.month(), ...(r.chance(0.2) ? { end_month: r.month(12) } : {}) } : { planned_month: r.month(12) });
  for (let i = r.int(1, 3); i > 0; i--) {
    await create(server, '/income_streams', { scenario_id: scenario, label: `Pay ${i}`, amount: r.cents(50, 3000), frequency: r.pick(incomeFrequencies), ...dated('start'), deposit_account_id: anyRef(r, a, a.cash.length > 0 ? a.cash : a.all) });
  }
  for (let i = r.int(3, 7); i > 0; i--) {
    // From any account, a card too (the fallback pays it then); into none mostly, else any account, now and
    // then the one it is paid from, which moves nothing. A bill from the closed account credits its receiving
    // account with an amount the month's document does not give (it records what a bill paid out of an
    // account), so that one pays into none.
    const from = anyRef(r, a);
    const into = r.chance(0.1) ? from : anyRef(r, a);
    const to = r.chance(0.6) || from === a.closed ? null : into;
    await create(server, '/bills', { label: `Bill ${i}`, default_amount: r.cents(5, 1500), frequency: r.pick(billFrequencies), ...dated('start'), pay_from_account_id: from, pay_to_account_id: to });
  }
  // A bill from a card into that card, whenever a cash account is there. The engine first takes the account a
  // bill names (or the fallback when it names none), then sends a card payer on to the fallback, and only then
  // leaves out a bill whose payer is the account it pays into: so the fallback, a cash account here, pays this
  // one into the card. A replay that compared the card it names with the card it pays would drop it.
  if (a.cash.length > 0) {
    const card = r.pick(a.cards);
    await create(server, '/bills', { label: 'Card into itself', default_amount: r.cents(5, 300), frequency: 'monthly', start_month: firstMonthText, pay_from_account_id: card, pay_to_account_id: card });
  }
  for (let i = r.int(1, 4); i > 0; i--) {
    await create(server, '/one_time_income', { label: `Windfall ${i}`, amount: r.cents(10, 5000), ...dated('planned'), deposit_account_id: anyRef(r, a) });
  }
  for (let i = r.int(1, 4); i > 0; i--) {
    await create(server, '/one_time_expenses', { label: `Outlay ${i}`, amount: r.cents(10, 3000), ...dated('planned'), pay_from_account_id: anyRef(r, a) });
  }
  for (let i = r.int(2, 6); i > 0; i--) {
    // Into a debt half the time; the last one, and others now and then, with no receiving account.
    const to = i === 1 ? null : r.chance(0.5) ? r.pick(a.debts) : anyRef(r, a);
    await create(server, '/one_time_transfers', { label: `Move ${i}`, amount: r.cents(10, 4000), ...dated('planned'), from_account_id: anyRef(r, a), to_account_id: to });
  }
}

// The household of the seed, on the server's fresh database, with the projection ending in projectionEndYear.
export async function seedGeneratedHousehold(server: DevServer, seed: number): Promise<void> {
  const r = generator(seed);
  const a = await makeAccounts(server, r);
  const scenarios = (await server.api('GET', '/scenarios')).body as { id: number }[];
  await makeEntries(server, r, a, scenarios[0].id);
  const defaultAccount = r.chance(0.15) ? null : r.pick([...a.cash, a.deleted, a.closed]);
  const settings = await server.api('PATCH', '/settings', { projection_end_year: projectionEndYear, ...(defaultAccount === null ? {} : { default_account_id: defaultAccount }) });
  expect(settings.status, JSON.stringify(settings.body)).toBe(200);
  const closed = await server.api('PATCH', `/accounts/${a.closed}`, { is_active: 0 });
  expect(closed.status, JSON.stringify(closed.body)).toBe(200);
  const deleted = await server.api('DELETE', `/accounts/${a.deleted}`);
  expect(deleted.status, JSON.stringify(deleted.body)).toBe(200);
}
