import { describe, expect, it } from 'vitest';
import { NIGHT_CARD, NIGHT_PAGE, SPRING_CARD, SPRING_PAGE, TEXT_CONTRAST, contrastRatio } from '../../format';
import { buildChart, chartColors } from './chartModel';

const months = ['2026-01-01', '2026-02-01', '2026-03-01', '2026-04-01', '2026-05-01', '2026-06-01', '2026-07-01', '2026-08-01', '2026-09-01'];
const card = [600, 500, 400, 300, 200, 100, 50, 0, 0];

describe('buildChart', () => {
  it('shows nothing for a single month', () => {
    expect(buildChart(['2026-01-01'], [{ id: 'net_worth', label: 'Net worth', color: '#F59E0B', values: [5], canPayOff: false }], [])).toBeNull();
  });

  it('marks the payoff of a card in month 7 and fades the rest', () => {
    const chart = buildChart(months, [{ id: 'account_1', label: 'Visa', color: '#F472B6', values: card, canPayOff: true }], [])!;
    const line = chart.lines[0];
    expect(line.main).toBe(true);
    expect(line.paidOff).toMatchObject({ index: 7, x: 528.5, y: 164, after: 'M528.5,164.0 L604.0,164.0' });
    expect(line.paidOff?.flower?.text).toBe('🌼');
    expect(line.paidOff?.label).toEqual({ x: 542.5, y: 154, anchor: 'start', text: 'Paid off' });
    expect(line.path.split(' ')).toHaveLength(8);
    expect(line.area).toMatch(/Z$/);
  });

  it('never marks a pay-in-full card', () => {
    const chart = buildChart(months, [{ id: 'account_1', label: 'Visa', color: '#F472B6', values: card, canPayOff: false }], [])!;
    expect(chart.lines[0].paidOff).toBeNull();
    expect(chart.lines[0].path.split(' ')).toHaveLength(9);
  });

  it('labels the grid in compact money and draws no zero line when all values are negative', () => {
    const chart = buildChart(months.slice(0, 2), [{ id: 'net_worth', label: 'Net worth', color: '#F59E0B', values: [-2_000_000, -1_000_000], canPayOff: false }], [])!;
    expect(chart.axis.map((t) => t.text)).toEqual(['-$2M', '-$1.8M', '-$1.5M', '-$1.3M', '-$1M']);
    expect(chart.marginLeft).toBe(72);
    expect(chart.zeroY).toBeNull();
  });

  it('labels an account below −$800,000 without cents, so every text stands whole in the margin', () => {
    const chart = buildChart(months.slice(0, 2), [{ id: 'account_1', label: 'Checking', color: '#34D399', values: [-6_400, -848_320.33], canPayOff: false }], [])!;
    expect(chart.axis.map((t) => t.text)).toEqual(['-$848,320', '-$637,840', '-$427,360', '-$216,880', '-$6,400']);
    expect([chart.marginLeft, chart.viewWidth]).toEqual([72, 700]);
  });

  it('adds a zero line across zero and only the main series gets an area', () => {
    const chart = buildChart(
      months.slice(0, 2),
      [
        { id: 'net_worth', label: 'Net worth', color: '#F59E0B', values: [-100, 300], canPayOff: false },
        { id: 'total_income', label: 'Total income', color: '#34D399', values: [10, 20], canPayOff: false },
      ],
      [{ planned_month: '2026-02-01', label: 'Move', emoji: '🏠' }],
    )!;
    expect(chart.zeroY).toBe(123);
    expect(chart.lines.map((l) => l.area !== null)).toEqual([true, false]);
    expect(chart.milestones).toEqual([{ x: 604, label: { x: 604, y: 192, text: '🏠 Move', anchor: 'end' } }]);
    expect(chart.monthLabels).toEqual([
      { x: 0, y: 180, anchor: 'middle', text: "Jan '26" },
      { x: 604, y: 180, anchor: 'middle', text: "Feb '26" },
    ]);
  });

  it('draws a page without a theme in spring\'s colours', () => {
    expect(chartColors(null)).toEqual(chartColors('spring'));
  });
});

describe('the chart\'s texts read on their theme', () => {
  const backgrounds = { spring: { page: SPRING_PAGE, card: SPRING_CARD }, night: { page: NIGHT_PAGE, card: NIGHT_CARD } };
  it.each(
    (['spring', 'night'] as const).flatMap((theme) =>
      (['valueLabel', 'monthLabel'] as const).flatMap((text) =>
        (['page', 'card'] as const).map((on) => ({ theme, text, on, color: chartColors(theme)[text], background: backgrounds[theme][on] })),
      ),
    ),
  )('$theme $text $color on the $on ($background): 4.5:1', ({ color, background }) => {
    expect(contrastRatio(color, background)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
  });
});
