import { describe, expect, it } from 'vitest';
import { colord, extend } from 'colord';
import labPlugin from 'colord/plugins/lab';
import { contrastRatio, NIGHT_CARD, NIGHT_PAGE, SPRING_CARD, SPRING_RAISED, SPRING_PAGE } from '../../format';
import {
  billBody,
  billForm,
  chartInkColors,
  chartInks,
  copyColor,
  createdToast,
  deleteQuestion,
  drawnSandboxColor,
  itemDetail,
  listedSeries,
  newSandboxColor,
  sandboxPalette,
  sandboxColor,
  shownMilestones,
  uncolouredTitle,
  stopLabel,
  streamBody,
  itemCanSave,
  itemEndError,
  streamForm,
  type Sandbox,
} from './rudiderModel';

extend([labPlugin]);

// The hue angle in Lab (0-360°).
const hueOf = (color: string) => {
  const { a, b } = colord(color).toLab();
  return ((Math.atan2(b, a) * 180) / Math.PI + 360) % 360;
};

const backgrounds = { spring: [SPRING_PAGE, SPRING_CARD], night: [NIGHT_PAGE, NIGHT_CARD] } as const;
const themes = ['spring', 'night'] as const;

describe('colours drawn as text in either theme', () => {
  // Every colour the page writes text in: the sandboxes' (titles, pills), the untitled heading's, and the chart's
  // live pill, axis, month and milestone labels.
  const stored = [...sandboxPalette, uncolouredTitle, ...Object.values(chartInkColors)];
  it.each(themes.flatMap((theme) => stored.map((color) => ({ theme, color, drawn: drawnSandboxColor(color, theme) }))))(
    '$color in $theme is drawn as $drawn: 4.5:1 on the page and on a card, its own hue',
    ({ theme, color, drawn }) => {
      for (const bg of backgrounds[theme]) expect(contrastRatio(drawn, bg)).toBeGreaterThanOrEqual(4.5);
      expect(Math.abs(hueOf(drawn) - hueOf(color))).toBeLessThan(3);
    },
  );

  it.each(themes)('the chart draws its own texts and the live line as the %s theme draws colours', (theme) => {
    const inks = chartInks(theme);
    for (const [role, color] of Object.entries(chartInkColors)) expect(inks[role as keyof typeof inks]).toBe(drawnSandboxColor(color, theme));
  });

  it('the spring theme darkens a light colour only as far as it must: it reads on the page just past 4.5:1', () => {
    for (const color of ['#D97706', '#CA8A04', '#EA580C', chartInkColors.axis, chartInkColors.month]) {
      const shade = drawnSandboxColor(color, 'spring');
      expect(colord(shade).toLab().l).toBeLessThan(colord(color).toLab().l);
      expect(Math.min(contrastRatio(shade, SPRING_PAGE), contrastRatio(shade, SPRING_CARD), contrastRatio(shade, SPRING_RAISED))).toBeLessThan(4.65);
    }
  });
});

describe('sandbox colours in the night theme', () => {
  it.each(sandboxPalette.map((color) => ({ color, tint: drawnSandboxColor(color, 'night') })))(
    '$color is drawn as $tint: 4.5:1 on the page and on a card, its own hue, no darker',
    ({ color, tint }) => {
      expect(contrastRatio(tint, NIGHT_PAGE)).toBeGreaterThanOrEqual(4.5);
      expect(contrastRatio(tint, NIGHT_CARD)).toBeGreaterThanOrEqual(4.5);
      expect(Math.abs(hueOf(tint) - hueOf(color))).toBeLessThan(3);
      expect(colord(tint).toLab().l).toBeGreaterThanOrEqual(colord(color).toLab().l);
    },
  );

  it.each([
    { name: 'the spring theme draws the stored colour', color: '#78350F', theme: 'spring', want: '#78350F' },
    { name: 'a colour that reads at night is kept', color: '#F59E0B', theme: 'night', want: '#F59E0B' },
    { name: 'a page without a theme has the night backgrounds', color: '#78350F', theme: null, want: drawnSandboxColor('#78350F', 'night') },
    { name: 'a stored text that is no colour is drawn as it is', color: 'tomato-ish', theme: 'night', want: 'tomato-ish' },
  ])('$name', ({ color, theme, want }) => {
    expect(drawnSandboxColor(color, theme)).toBe(want);
  });

  it('tints only as far as it must: a step less light would not read on the card', () => {
    for (const color of ['#78350F', '#92400E', '#B91C1C']) {
      const tint = drawnSandboxColor(color, 'night');
      expect(tint).not.toBe(color);
      const darker = colord(tint).mix(color, 0.05).toHex();
      expect(Math.min(contrastRatio(darker, NIGHT_PAGE), contrastRatio(darker, NIGHT_CARD))).toBeLessThan(4.5);
    }
  });
});

describe('colours', () => {
  const palette = ['#D97706', '#C2410C', '#B91C1C', '#CA8A04', '#92400E', '#EA580C', '#A16207', '#78350F'];
  const listed = (...colors: (string | null)[]): Sandbox[] => colors.map((color, i) => ({ id: i + 1, label: `S${i + 1}`, color }));

  it('create, copy, create: three different colours', () => {
    const first = newSandboxColor([]);
    const copy = copyColor(listed(first));
    const second = newSandboxColor(listed(first, copy));
    expect([first, copy, second]).toEqual(['#D97706', '#C2410C', '#B91C1C']);
  });

  it.each([
    { name: 'a deleted sandbox frees its colour', got: newSandboxColor(listed('#D97706', '#B91C1C')), want: '#C2410C' },
    { name: 'a copy takes the first free colour', got: copyColor(listed('#D97706', '#B91C1C')), want: '#C2410C' },
    { name: 'a colour stored in lower case is taken', got: newSandboxColor(listed('#d97706')), want: '#C2410C' },
    { name: 'one without a stored colour holds the palette at its place', got: newSandboxColor(listed('#C2410C', null)), want: '#D97706' },
    { name: 'a colour from outside the palette takes none', got: newSandboxColor(listed('#123456')), want: '#D97706' },
    { name: 'all eight taken: a new one by its position', got: newSandboxColor(listed(...palette, palette[0])), want: '#C2410C' },
    { name: 'all eight taken: a copy by its position plus one', got: copyColor(listed(...palette)), want: '#C2410C' },
    { name: 'a stored colour', got: sandboxColor({ id: 1, label: 'A', color: '#123456' }, 3), want: '#123456' },
    { name: 'none stored: the palette at its place', got: sandboxColor({ id: 1, label: 'A', color: null }, 9), want: '#C2410C' },
  ])('$name', ({ got, want }) => {
    expect(got).toBe(want);
  });
});

describe('comparison series', () => {
  it('names and colours the series by the new list, each keeping the line it has', () => {
    const drawn = [
      { id: 3, label: 'Move', color: '#111111', points: [{ month: '2027-01-01', value: 9 }] },
      { id: 5, label: 'Gone', color: '#222222', points: [{ month: '2027-01-01', value: 4 }] },
    ];
    const series = listedSeries(
      [
        { id: 7, label: 'Retire', color: null },
        { id: 3, label: 'Move abroad', color: '#333333' },
      ],
      drawn,
    );
    expect(series).toEqual([
      { id: 7, label: 'Retire', color: '#D97706', points: [] },
      { id: 3, label: 'Move abroad', color: '#333333', points: drawn[0].points },
    ]);
  });

  it("shows the selected sandbox's milestones, else the global ones", () => {
    const all = [
      { planned_month: '2030-01-01', label: 'Global', sandbox_session_id: null },
      { planned_month: '2031-01-01', label: 'Mine', sandbox_session_id: 4 },
      { planned_month: '2032-01-01', label: 'Other', sandbox_session_id: 5 },
    ];
    expect(shownMilestones(all, 4).map((m) => m.label)).toEqual(['Mine']);
    expect(shownMilestones(all, null).map((m) => m.label)).toEqual(['Global']);
  });
});

describe('editor rows', () => {
  it.each([
    { name: 'a live stream', got: stopLabel([{ id: 2, label: 'Salary' }], 2, 'Stream'), want: 'Salary' },
    { name: 'a stream gone from the live plan', got: stopLabel([{ id: 2, label: 'Salary' }], 7, 'Stream'), want: 'Stream 7' },
    { name: 'a bill gone from the live plan', got: stopLabel([], 9, 'Bill'), want: 'Bill 9' },
    {
      name: 'a monthly stream without end, with COLA',
      got: itemDetail(1200, 'monthly', '2031-01-01', null, 0.018),
      want: '$1,200.00/mo · January 2031 → · 1.8% COLA',
    },
    {
      name: 'an annual bill with an end',
      got: itemDetail(300, 'annual', '2030-03-01', '2032-05-01'),
      want: '$300.00/annual · March 2030 – May 2032',
    },
    { name: 'a rate rounded to two decimals', got: itemDetail(10, 'weekly', '2030-01-01', null, 0.012345), want: '$10.00/weekly · January 2030 → · 1.23% COLA' },
  ])('$name', ({ got, want }) => {
    expect(got).toBe(want);
  });
});

describe('form bodies', () => {
  it.each([
    {
      name: 'a stream with every field',
      form: { label: 'Pension', amount: '$1,250.50', frequency: 'monthly', start: '2031-01', end: '2040-12', account: '3', cola: '1.8' },
      want: {
        label: 'Pension',
        amount: 1250.5,
        frequency: 'monthly',
        start_month: '2031-01-01',
        end_month: '2040-12-01',
        deposit_account_id: 3,
        escalation_rate: 0.018,
      },
    },
    {
      name: 'a stream with only the required fields',
      form: { label: 'Social Security', amount: '2000', frequency: 'biweekly', start: '2035-06', end: '', account: '', cola: '' },
      want: {
        label: 'Social Security',
        amount: 2000,
        frequency: 'biweekly',
        start_month: '2035-06-01',
        end_month: null,
        deposit_account_id: null,
        escalation_rate: null,
      },
    },
  ])('$name', ({ form, want }) => {
    expect(streamBody(form)).toEqual(want);
  });

  it('starts editing a stream from its record', () => {
    expect(
      streamForm({ label: 'P', amount: 100, frequency: 'annual', start_month: '2031-01-01', end_month: null, deposit_account_id: 2, escalation_rate: 0.018 }),
    ).toEqual({ label: 'P', amount: '100', frequency: 'annual', start: '2031-01', end: '', account: '2', cola: '1.8' });
  });

  it('sends the stored COLA back while its field is untouched', () => {
    const stream = { label: 'P', amount: 100, frequency: 'monthly', start_month: '2031-01-01', end_month: null, escalation_rate: 0.018799999999999997 };
    const form = streamForm(stream);
    expect(form.cola).toBe('1.88');
    expect(streamBody({ ...form, amount: '110' }, stream).escalation_rate).toBe(0.018799999999999997);
    expect(streamBody({ ...form, cola: '1.875' }, stream).escalation_rate).toBe(0.01875);
  });

  it('sends a bill without category as null', () => {
    const form = { ...billForm(null), label: 'HOA', amount: '250', start: '2030-01' };
    expect(billBody(form)).toEqual({
      label: 'HOA',
      amount: 250,
      frequency: 'monthly',
      start_month: '2030-01-01',
      end_month: null,
      pay_from_account_id: null,
      category: null,
    });
  });

  it('writes the texts with straight double quotes', () => {
    expect(deleteQuestion('Retire 2030')).toBe('Delete "Retire 2030"? This removes all scenario data.');
    expect(createdToast('Retire 2030 (copy)')).toBe('"Retire 2030 (copy)" created');
  });
});

describe('when a sandbox stream or bill can be saved', () => {
  const start = { ...billForm(null), label: 'HOA', amount: '250', start: '2030-01' };
  it.each([
    { name: 'a label and no end', values: {}, save: true, error: null },
    { name: 'a label of blanks', values: { label: '  ' }, save: false, error: null },
    { name: 'an end before its start', values: { end: '2029-12' }, save: false, error: "End month can't be before the start month." },
    { name: 'an end in its start month', values: { end: '2030-01' }, save: true, error: null },
    { name: 'no start month', values: { start: '' }, save: false, error: null },
    { name: 'no amount', values: { amount: '' }, save: false, error: null },
    { name: 'an amount of blanks', values: { amount: '  ' }, save: false, error: null },
  ])('$name', ({ values, save, error }) => {
    expect([itemCanSave({ ...start, ...values }), itemEndError({ ...start, ...values })]).toEqual([save, error]);
  });
});
