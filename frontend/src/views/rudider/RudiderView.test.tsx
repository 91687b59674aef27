import { act, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useEffect, type ReactNode } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { ApiError } from '../../api';
import { currentMonth } from '../../format';
import { bootAnswers, fakeApi, type Answers } from '../../test/fakeApi';
import type { MethodName } from '../../api/table';
import { useApp } from '../../state';
import { renderWithApp } from '../../test/renderWithApp';
import { RudiderView } from './RudiderView';

const months = (values: number[]) => ({
  months: Object.fromEntries(values.map((v, i) => [`2027-${String(i + 1).padStart(2, '0')}-01`, { net_worth: v }])),
});

type Handlers = Answers;

function setUp(handlers: Handlers = {}, sandboxes: Record<string, unknown>[] = [], ui: ReactNode = <RudiderView navigateTo={() => {}} params={{}} />) {
  let list = [...sandboxes];
  let nextId = 50;
  const api = fakeApi({
    ...bootAnswers(),
    listAccounts: () => [
      { id: 1, name: 'Checking', type: 'checking' },
      { id: 2, name: 'Visa', type: 'credit_card' },
    ],
    listSandboxes: () => list,
    listAllIncomeStreams: () => [{ id: 3, label: 'Salary' }],
    listBills: () => [
      { id: 8, label: 'Rent', is_auto_generated: 0 },
      { id: 9, label: 'Visa payment (auto)', is_auto_generated: 1 },
    ],
    listMilestones: () => [],
    runProjection: (req: { sandbox_id?: number }) => months(req?.sandbox_id ? [5, 6, 7] : [1, 2, 3]),
    listSandboxStreams: () => [],
    listSandboxBills: () => [],
    listSandboxCutoffs: () => [],
    listSandboxBillStops: () => [],
    createSandbox: (body: { label: string; color: string }) => {
      const made = { id: nextId++, ...body };
      list = [made, ...list];
      return made;
    },
    duplicateSandbox: (_id: number, body: { label: string; color: string }) => {
      const made = { id: nextId++, ...body };
      list = [made, ...list];
      return made;
    },
    updateSandbox: (id: number, body: { label: string }) => {
      list = list.map((s) => (s.id === id ? { ...s, ...body } : s));
      return list.find((s) => s.id === id);
    },
    deleteSandbox: (id: number) => {
      list = list.filter((s) => s.id !== id);
      return null;
    },
    ...handlers,
  } as Parameters<typeof fakeApi>[0]);
  const view = renderWithApp(ui, api);
  const callsOf = (method: MethodName) => api[method].mock.calls;
  return { api, callsOf, view, user: userEvent.setup() };
}

// Projections that answer only when the test says: each call by the plan it asks for ('live' or a sandbox's id)
// and its place among that plan's calls (1 for the first comparison's, 2 for the next one's).
function heldProjections() {
  type Plan = 'live' | number;
  type Held = { plan: Plan; nth: number; resolve: (answer: unknown) => void; reject: (error: unknown) => void };
  const held: Held[] = [];
  const asked = new Map<Plan, number>();
  const runProjection = (req?: { sandbox_id?: number | null }) =>
    new Promise((resolve, reject) => {
      const plan = req?.sandbox_id ?? 'live';
      asked.set(plan, (asked.get(plan) ?? 0) + 1);
      held.push({ plan, nth: asked.get(plan)!, resolve, reject });
    });
  const settle = async (plan: Plan, nth: number, settleIt: (call: Held) => void) => {
    const find = () => held.find((h) => h.plan === plan && h.nth === nth);
    await waitFor(() => expect(find()).toBeDefined());
    const call = find()!;
    held.splice(held.indexOf(call), 1);
    await act(async () => settleIt(call));
  };
  const answer = (plan: Plan, values: number[], nth = 1) => settle(plan, nth, (c) => c.resolve(months(values)));
  const fail = (plan: Plan, error: Error, nth = 1) => settle(plan, nth, (c) => c.reject(error));
  return { runProjection, answer, fail };
}

// What the chart draws: the live line, and the sandboxes' lines by name in drawing order.
const drawn = () => ({
  live: document.querySelector('.compare-chart-svg path:not([data-series])') !== null,
  sandboxes: Array.from(document.querySelectorAll('.compare-chart-svg path[data-series]')).map((p) => p.getAttribute('data-series')),
});
// Rudider opened once the app holds a live projection, as after the Dashboard.
function AfterTheDashboard() {
  const { projection, runProjection } = useApp();
  useEffect(() => void runProjection({}), [runProjection]);
  return projection ? <RudiderView navigateTo={() => {}} params={{}} /> : null;
}

const listed = () => Array.from(document.querySelectorAll('.rudider-scenario-label')).map((l) => l.textContent);

const two = [
  { id: 2, label: 'Retire early', color: '#D97706' },
  { id: 1, label: 'Sabbatical', color: null },
];
const findToast = () =>
  waitFor(() => {
    const toast = document.querySelector('.toast');
    expect(toast).not.toBeNull();
    return toast as HTMLElement;
  });

// Whole-view flows with many renders; a loaded machine needs more than the default five seconds.
describe('RudiderView', { timeout: 30_000 }, () => {
  it('without sandboxes shows the empty texts and asks for no projection', async () => {
    const { callsOf } = setUp();
    expect(await screen.findByText('No scenarios yet.')).toBeTruthy();
    expect(screen.getByText('Select a scenario — projection runs automatically')).toBeTruthy();
    expect(screen.getByText('Select a scenario or create a new one.')).toBeTruthy();
    expect(callsOf('runProjection')).toEqual([]);
  });

  afterEach(() => document.documentElement.removeAttribute('data-theme'));

  it('compares the live plan with every sandbox and selects the first', async () => {
    document.documentElement.setAttribute('data-theme', 'spring');
    const { callsOf } = setUp({}, two);
    expect(await screen.findByRole('heading', { name: 'Retire early' })).toBeTruthy();
    await waitFor(() => expect(callsOf('runProjection').length).toBe(3));
    expect(callsOf('runProjection')).toEqual([[{}], [{ sandbox_id: 2 }], [{ sandbox_id: 1 }]]);
    await waitFor(() => expect(document.querySelectorAll('.compare-chart-svg path').length).toBe(3));
    expect(document.querySelector('.rudider-scenario-active')!.textContent).toContain('Retire early');
    // A sandbox without a colour: drawn in the palette's colour, titled in the fixed one (#6366F1) darkened just
    // enough to read on the spring page (#5F62E6).
    await userEvent.setup().click(document.querySelectorAll('.rudider-scenario-label')[1]);
    expect((screen.getByRole('heading', { name: 'Sabbatical' }) as HTMLElement).style.color).toBe('rgb(92, 94, 219)');
    expect((document.querySelector('path[data-series="Sabbatical"]') as SVGPathElement).getAttribute('stroke')).toBe('#C2410C');
  });

  it('at night draws each colour as its readable tint and stores none of them', async () => {
    document.documentElement.setAttribute('data-theme', 'night');
    const { callsOf } = setUp({}, [{ id: 2, label: 'Retire early', color: '#78350F' }, ...two.slice(1)]);
    const heading = (await screen.findByRole('heading', { name: 'Retire early' })) as HTMLElement;
    expect(heading.style.color).toBe('rgb(172, 120, 92)');
    await waitFor(() => expect(document.querySelectorAll('.compare-chart-svg path').length).toBe(3));
    expect(document.querySelector('path[data-series="Retire early"]')!.getAttribute('stroke')).toBe('#AC785C');
    expect(document.querySelector('path[data-series="Sabbatical"]')!.getAttribute('stroke')).toBe('#D16235');
    expect((document.querySelector('.series-pill-active:nth-child(2)') as HTMLElement).style.color).toBe('rgb(172, 120, 92)');
    expect((document.querySelector('.rudider-dot') as HTMLElement).style.background).toBe('rgb(172, 120, 92)');
    expect(callsOf('updateSandbox')).toEqual([]);
  });

  it('creates a sandbox in the first palette colour no listed one has, and selects it', async () => {
    const { user, callsOf } = setUp({}, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: '+ New' }));
    const create = screen.getByRole('button', { name: 'Create' }) as HTMLButtonElement;
    await user.type(screen.getByPlaceholderText('e.g. Retire 2030'), '   ');
    expect(create.disabled).toBe(true);
    await user.type(screen.getByPlaceholderText('e.g. Retire 2030'), 'Move abroad ');
    await user.click(create);
    expect(await screen.findByRole('heading', { name: 'Move abroad' })).toBeTruthy();
    expect(callsOf('createSandbox')).toEqual([[{ label: 'Move abroad', color: '#B91C1C' }]]);
  });

  it('duplicates in the first free palette colour, with a toast', async () => {
    const { user, callsOf } = setUp({}, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'Duplicate' }));
    expect((screen.getByRole('textbox', { name: 'New name:' }) as HTMLInputElement).value).toBe('Retire early (copy)');
    await user.click(screen.getByRole('button', { name: 'Create copy' }));
    expect((await findToast()).textContent).toContain('"Retire early (copy)" created');
    expect(callsOf('duplicateSandbox')).toEqual([[2, { label: 'Retire early (copy)', color: '#B91C1C' }]]);
    expect(screen.getByRole('heading', { name: 'Retire early (copy)' })).toBeTruthy();
  });

  it('renames on Enter and never sends a blank label', async () => {
    const { user, callsOf } = setUp({}, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'Rename Retire early' }));
    const field = screen.getByRole('textbox', { name: 'Scenario name' });
    await user.clear(field);
    await user.type(field, '  {Enter}');
    expect(callsOf('updateSandbox')).toEqual([]);
    await user.type(field, 'Retire at 55{Enter}');
    expect(await screen.findByRole('heading', { name: 'Retire at 55' })).toBeTruthy();
    expect(callsOf('updateSandbox')).toEqual([[2, { label: 'Retire at 55' }]]);
  });

  it('deletes after the question, and toasts a failed delete', async () => {
    let fail = true;
    const { user } = setUp(
      {
        deleteSandbox: () => {
          if (fail) {
            fail = false;
            return Promise.reject(new ApiError('delete_sandbox: sqlite: locked', 'error'));
          }
          return null;
        },
      },
      [two[0]],
    );
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'Delete' }));
    expect(screen.getByText('Delete "Retire early"? This removes all scenario data.')).toBeTruthy();
    await user.click(screen.getByRole('button', { name: 'Confirm' }));
    expect((await findToast()).textContent).toContain('Delete failed — Sqlite: locked');
    expect(screen.queryByRole('alertdialog')).toBeNull();
    expect(screen.getByRole('heading', { name: 'Retire early' })).toBeTruthy();
  });

  it('deleting the only sandbox leaves the chart empty and the editor placeholder', async () => {
    const { user } = setUp({}, [two[0]]);
    await screen.findByRole('heading', { name: 'Retire early' });
    await waitFor(() => expect(document.querySelector('.compare-chart-svg')).not.toBeNull());
    await user.click(screen.getByRole('button', { name: 'Delete' }));
    await user.click(screen.getByRole('button', { name: 'Confirm' }));
    expect(await screen.findByText('Select a scenario or create a new one.')).toBeTruthy();
    expect(screen.getByText('Select a scenario — projection runs automatically')).toBeTruthy();
  });

  it('toasts a failed comparison', async () => {
    setUp({ runProjection: () => Promise.reject(new Error('project: bad month')) }, two);
    expect((await findToast()).textContent).toContain('Projection failed: Bad month');
  });

  it('shows the list and the live line before any sandbox answers, then each line as its answer comes', async () => {
    const projections = heldProjections();
    setUp({ runProjection: projections.runProjection }, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    expect(listed()).toEqual(['Retire early', 'Sabbatical']);
    await projections.answer('live', [1, 2, 3]);
    await waitFor(() => expect(drawn()).toEqual({ live: true, sandboxes: [] }));
    // The second sandbox's answer first.
    await projections.answer(1, [5, 6, 7]);
    await waitFor(() => expect(drawn()).toEqual({ live: true, sandboxes: ['Sabbatical'] }));
    await projections.answer(2, [7, 8, 9]);
    await waitFor(() => expect(drawn()).toEqual({ live: true, sandboxes: ['Retire early', 'Sabbatical'] }));
  });

  it('draws the live line the app holds before its own answer comes', async () => {
    const projections = heldProjections();
    setUp({ runProjection: projections.runProjection }, two, <AfterTheDashboard />);
    await projections.answer('live', [1, 2, 3]);
    await screen.findByRole('heading', { name: 'Retire early' });
    await waitFor(() => expect(drawn()).toEqual({ live: true, sandboxes: [] }));
    const held = document.querySelector('.compare-chart-svg path:not([data-series])')!.getAttribute('d');
    await projections.answer('live', [3, 2, 1], 2);
    await projections.answer(2, [7, 8, 9]);
    await waitFor(() => expect(drawn().sandboxes).toEqual(['Retire early']));
    expect(document.querySelector('.compare-chart-svg path:not([data-series])')!.getAttribute('d')).not.toBe(held);
  });

  it("a sandbox's failed answer is told and the other lines stay", async () => {
    const projections = heldProjections();
    setUp({ runProjection: projections.runProjection }, two);
    await projections.answer('live', [1, 2, 3]);
    await projections.fail(2, new ApiError('project: sandbox_session 2 not found', 'error'));
    await projections.answer(1, [5, 6, 7]);
    await waitFor(() => expect(drawn()).toEqual({ live: true, sandboxes: ['Sabbatical'] }));
    expect((await findToast()).textContent).toContain('Projection failed: This scenario no longer exists');
  });

  it('drops the answers of a comparison that a rename started again', async () => {
    const projections = heldProjections();
    const { user } = setUp({ runProjection: projections.runProjection }, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await projections.answer('live', [1, 2, 3]);
    await projections.answer(2, [5, 6, 7]);
    // Sabbatical's first answer is still out when the rename compares again.
    await user.click(screen.getByRole('button', { name: 'Rename Retire early' }));
    await user.type(screen.getByRole('textbox', { name: 'Scenario name' }), ' at 55{Enter}');
    await screen.findByRole('heading', { name: 'Retire early at 55' });
    await projections.answer('live', [1, 2, 3], 2);
    await projections.answer(2, [5, 6, 7], 2);
    await projections.answer(1, [2, 2, 2], 2);
    await waitFor(() => expect(drawn().sandboxes).toEqual(['Retire early at 55', 'Sabbatical']));
    const line = () => document.querySelector('path[data-series="Sabbatical"]')!.getAttribute('d');
    const fresh = line();
    await projections.answer(1, [900, 950, 990]);
    expect(line()).toBe(fresh);
    expect(Array.from(document.querySelectorAll('.series-pill')).map((p) => p.textContent)).toEqual(['Live', 'Retire early at 55', 'Sabbatical']);
  });

  it('asks a few projections at a time, and after leaving asks for no more', async () => {
    const projections = heldProjections();
    const four = [1, 2, 3, 4].map((id) => ({ id, label: `What if ${id}`, color: null }));
    const { view, callsOf } = setUp({ runProjection: projections.runProjection }, four);
    await projections.answer('live', [1, 2, 3]);
    const asked = callsOf('runProjection').length;
    expect(asked).toBeLessThan(5);
    view.unmount();
    await projections.answer(1, [5, 6, 7]);
    await projections.answer(2, [5, 6, 7]);
    expect(callsOf('runProjection').length).toBe(asked);
  });

  it.each([
    { stored: 'null', active: 'All', arrows: false },
    { stored: 'abc', active: '5Y', arrows: true },
    { stored: '24', active: '2Y', arrows: true },
  ])('a stored range "$stored" shows $active', async ({ stored, active, arrows }) => {
    localStorage.setItem('rudider_chart_range', stored);
    setUp({}, two);
    await waitFor(() => expect(document.querySelector('.compare-chart-svg')).not.toBeNull());
    expect(document.querySelector('.range-active')!.textContent).toBe(active);
    expect(screen.queryByRole('button', { name: 'Later months' }) !== null).toBe(arrows);
  });

  it('stores a chosen range', async () => {
    const { user } = setUp({}, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'All' }));
    expect(localStorage.getItem('rudider_chart_range')).toBe('null');
    await user.click(screen.getByRole('button', { name: '10Y' }));
    expect(localStorage.getItem('rudider_chart_range')).toBe('120');
  });

  it('lists stops and items: a vanished stream by id, an annual bill per year', async () => {
    setUp(
      {
        listSandboxCutoffs: () => [{ id: 1, income_stream_id: 77, effective_month: '2031-06-01' }],
        listSandboxBills: () => [
          { id: 4, label: 'HOA', default_amount: 1200, frequency: 'annual', start_month: '2030-01-01', end_month: null },
        ],
      },
      two,
    );
    expect(await screen.findByText('Stream 77')).toBeTruthy();
    expect(screen.getByText('ends June 2031')).toBeTruthy();
    expect(screen.getByText('$1,200.00/annual · January 2030 →')).toBeTruthy();
  });

  it('sends an income stop with the month as YYYY-MM-01, then reloads and compares again', async () => {
    const { user, callsOf } = setUp({ createSandboxCutoff: (_id: number, body: unknown) => body }, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await waitFor(() => expect(callsOf('runProjection').length).toBe(3));
    await user.click(screen.getByRole('button', { name: 'Add income stop' }));
    expect(screen.getByRole('heading', { name: 'Stop income stream' })).toBeTruthy();
    const save = screen.getByRole('button', { name: 'Add cutoff' }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    await user.selectOptions(screen.getByRole('combobox'), '3');
    await user.click(screen.getByRole('button', { name: /Stop from month/ }));
    await user.click(screen.getByRole('button', { name: 'This month' }));
    await user.click(save);
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(callsOf('createSandboxCutoff')).toEqual([[2, { income_stream_id: 3, cutoff_month: currentMonth() }]]);
    await waitFor(() => expect(callsOf('runProjection').length).toBe(6));
    expect(callsOf('listSandboxCutoffs').length).toBe(2);
  });

  it('keeps a refused stop form open with its message and the button usable', async () => {
    const { user } = setUp(
      { createSandboxBillStop: () => Promise.reject(new ApiError('create_sandbox_bill_stop: sqlite: database is locked', 'error')) },
      two,
    );
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'Add expense stop' }));
    const select = screen.getByRole('combobox');
    expect(Array.from((select as HTMLSelectElement).options).map((o) => o.text)).toEqual(['Select expense…', 'Rent']);
    await user.selectOptions(select, '8');
    await user.click(screen.getByRole('button', { name: /Stop from month/ }));
    await user.click(screen.getByRole('button', { name: 'This month' }));
    await user.click(screen.getByRole('button', { name: 'Add stop' }));
    expect(await screen.findByText('Sqlite: database is locked')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Add stop' }) as HTMLButtonElement).disabled).toBe(false);
  });

  it('says a scenario deleted elsewhere is gone and lists the scenarios again', async () => {
    let gone = false;
    const { user } = setUp(
      {
        listSandboxes: () => (gone ? two.slice(1) : two),
        createSandboxBillStop: () => Promise.reject(new ApiError('create_sandbox_bill_stop: invalid: sandbox_session 2 not found', 'error')),
      },
      two,
    );
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'Add expense stop' }));
    await user.selectOptions(screen.getByRole('combobox'), '8');
    await user.click(screen.getByRole('button', { name: /Stop from month/ }));
    await user.click(screen.getByRole('button', { name: 'This month' }));
    gone = true;
    await user.click(screen.getByRole('button', { name: 'Add stop' }));
    expect((await findToast()).textContent).toContain('This scenario no longer exists');
    await waitFor(() => expect(screen.queryByRole('heading', { name: 'Retire early' })).toBeNull());
    expect(screen.queryByText('Retire early')).toBeNull();
  });

  it('sends a new income stream body', async () => {
    const { user, callsOf } = setUp({ createSandboxStream: (_id: number, body: unknown) => body }, two);
    await screen.findByRole('heading', { name: 'Retire early' });
    await user.click(screen.getByRole('button', { name: 'Add income stream' }));
    await user.type(screen.getByPlaceholderText('Pension, Social Security…'), 'Pension');
    await user.type(screen.getByRole('textbox', { name: /Amount/ }), '1,500');
    await user.selectOptions(screen.getByRole('combobox', { name: /Frequency/ }), 'annual');
    await user.click(screen.getByRole('button', { name: /Start month/ }));
    await user.click(screen.getByRole('button', { name: 'This month' }));
    await user.click(screen.getByRole('button', { name: /Advanced options/ }));
    const deposit = screen.getByRole('combobox', { name: /Deposit account/ }) as HTMLSelectElement;
    expect(Array.from(deposit.options).map((o) => o.text)).toEqual(['Default account (none set: Checking is used)', 'Checking']);
    await user.selectOptions(deposit, '1');
    await user.type(screen.getByPlaceholderText('0'), '2.5');
    await user.click(screen.getByRole('button', { name: 'Add stream' }));
    await waitFor(() => expect(callsOf('createSandboxStream').length).toBe(1));
    expect(callsOf('createSandboxStream')[0]).toEqual([
      2,
      {
        label: 'Pension',
        amount: 1500,
        frequency: 'annual',
        start_month: currentMonth(),
        end_month: null,
        deposit_account_id: 1,
        escalation_rate: 0.025,
      },
    ]);
  });
});
