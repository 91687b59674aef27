// The Cash Flow summary replays each month in the page (who pays a bill, the caps on what a debt takes, the
// month-end interest) to give its lines per account; the engine runs the same rules. On generated households,
// for every projected month and every account the summary offers, alone and all together, the summary is built
// as the view builds it from the commands' answers, and its starting balance plus its lines as shown must be
// the engine's projected closing to the cent.
import type { Account, ProjectionDocument, Settings, ThisMonthDocument } from '../src/api';
import { formatMoney } from '../src/format';
import { entriesOf, isCard, isFuture, monthClass, projectionMonth, summarize, summaryLines } from '../src/views/cashflow/model';
import { routingOf } from '../src/views/routing';
import { expect, test, type DevServer } from './fixture';
import { projectionEndYear, seedGeneratedHousehold } from './generatedHousehold';
import { seedStudent } from './studentHousehold';

// Hundreds: a fault in the order of the replay's decisions may show in a few households only.
const households = 200;

// The generator's months are laid out around this day. Each household is some 40 writes.
test.use({ today: '2026-03-15', scratch: 'memory' });

async function read<T>(server: DevServer, method: string, apiPath: string, body?: unknown): Promise<T> {
  const answer = await server.api(method, apiPath, body);
  expect(answer.status, `${method} ${apiPath}: ${JSON.stringify(answer.body)}`).toBe(200);
  return answer.body as T;
}

// Money in cents as the card writes it.
const cents = (value: number) => Math.round(Number(formatMoney(value).replace(/[$,]/g, '')) * 100);

// The card's starting balance plus its lines, each as shown with the sign its label gives it.
function shownClosing(starting: number, lines: readonly { label: string; amount: number }[]): number {
  let sum = cents(starting);
  for (const { label, amount } of lines) {
    if (label.startsWith('⇄ ')) continue;
    expect(label.startsWith('+ ') || label.startsWith('− '), `the sign of "${label}"`).toBe(true);
    sum += (label.startsWith('+ ') ? 1 : -1) * cents(amount);
  }
  return sum;
}

// Where the summary of one month disagrees with the engine, one text for each choice of accounts.
function monthMismatches(month: string, current: string, doc: ThisMonthDocument, accounts: Account[], settings: Settings, projection: ProjectionDocument): string[] {
  const cls = monthClass(month, current);
  const pm = projectionMonth(projection, month)!;
  const entries = entriesOf(doc, accounts, pm, isFuture(cls));
  const routing = routingOf(accounts, settings.default_account_id);
  const offered = accounts.filter((a) => !isCard(a));
  const out: string[] = [];
  for (const chosen of [...offered.map((a) => [a]), offered]) {
    const s = summarize(entries, cls, chosen, projection, month, routing);
    const lines = summaryLines(s);
    const engine = Math.round(chosen.reduce((sum, a) => sum + pm.account_balances[String(a.id)], 0) * 100);
    const shown = shownClosing(s.starting, lines);
    if (shown === engine && cents(s.closing) === engine) continue;
    const ids = chosen.map((a) => a.id).join('+');
    const detail = lines.map((l) => `${l.label} ${formatMoney(l.amount)}`).join(', ');
    out.push(`${month.slice(0, 7)} accounts ${ids}: ${formatMoney(s.starting)} + lines = ${shown / 100}, engine ${engine / 100} (${detail})`);
  }
  return out;
}

for (let seed = 1; seed <= households; seed++) {
  test(`household ${seed}: every month's summary adds up to the engine's closing for each account and all`, async ({ server }) => {
    await seedGeneratedHousehold(server, seed);
    const accounts = await read<Account[]>(server, 'GET', '/accounts');
    const settings = await read<Settings>(server, 'GET', '/settings');
    const projection = await read<ProjectionDocument>(server, 'POST', '/projection', {});
    const current = `${server.today.slice(0, 7)}-01`;
    const months = Object.values(projection.months).map((m) => m.month);
    expect([months[0], months.at(-1)]).toEqual([current, `${projectionEndYear}-01-01`]);
    const mismatches: string[] = [];
    for (const month of months) {
      const doc = await read<ThisMonthDocument>(server, 'GET', `/this_month?month=${month}`);
      mismatches.push(...monthMismatches(month, current, doc, accounts, settings, projection));
    }
    expect(mismatches, mismatches.slice(0, 5).join('\n')).toEqual([]);
  });
}

test("with only cards, the card's own payment moves nothing and every month's summary adds up", async ({ server }) => {
  const { visa } = await seedStudent(server);
  expect((await server.api('PATCH', '/settings', { projection_end_year: 2027 })).status).toBe(200);
  const accounts = await read<Account[]>(server, 'GET', '/accounts');
  const settings = await read<Settings>(server, 'GET', '/settings');
  const projection = await read<ProjectionDocument>(server, 'POST', '/projection', {});
  // April's expenses are the books and the line's 42.50 of interest; the Visa's payment would come out of the
  // Visa itself, which pays nothing off.
  const april = projection.months['2026-04-01'];
  expect(april.total_expenses).toBe(120 + 42.5);
  const payment = (await read<{ id: number; label: string }[]>(server, 'GET', '/bills')).find((b) => b.label === 'Visa payment')!;
  expect(april.bills_applied).not.toHaveProperty(String(payment.id));
  // The Visa takes the job's pay, the books and the line's interest, and its interest on the whole debt, as no
  // payment went into it.
  const march = projection.months['2026-03-01'].account_balances[String(visa)];
  const charged = (0.2299 / 12 + 1) * (march + 300 - 120 - 42.5);
  expect(april.account_balances[String(visa)]).toBe(Math.sign(charged) * Math.round(Math.abs(charged) * 100) / 100);
  const mismatches: string[] = [];
  for (const month of Object.values(projection.months).map((m) => m.month)) {
    const doc = await read<ThisMonthDocument>(server, 'GET', `/this_month?month=${month}`);
    mismatches.push(...monthMismatches(month, '2026-03-01', doc, accounts, settings, projection));
  }
  expect(mismatches, mismatches.slice(0, 5).join('\n')).toEqual([]);
});
