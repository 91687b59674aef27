import { describe, expect, it } from 'vitest';
import { dashboardReducer, dashboardStart, liveMilestones, type DashboardAction, type DashboardState } from './dashboardState';

const months = Array.from({ length: 36 }, (_, i) => `${2026 + Math.floor(i / 12)}-${String((i % 12) + 1).padStart(2, '0')}-01`);
const start = dashboardStart({ range: 12, chosenSeries: ['net_worth'], showNetWorth: false, chosenTiles: null, storedOrder: null, storedHidden: null });
const zoomed: DashboardState = { ...start, zoom: { start: '2026-03-01', end: '2026-08-01' }, slide: 'left' };
const checking = { id: 4, name: 'Everyday', type: 'checking', current_balance: 0 };

describe('dashboard state', () => {
  it.each<{ name: string; from: DashboardState; action: DashboardAction; want: Partial<DashboardState> }>([
    { name: 'a new range shows its first months, unzoomed', from: { ...zoomed, offset: 5 }, action: { type: 'chooseRange', months: null }, want: { range: null, offset: 0, zoom: null, slide: null } },
    { name: 'a pan moves the offset by a month and slides from its side', from: start, action: { type: 'pan', direction: 1, months }, want: { offset: 1, zoom: null, slide: 'right' } },
    { name: 'a pan stops at the first month', from: start, action: { type: 'pan', direction: -1, months }, want: { offset: 0, slide: 'left' } },
    { name: 'a pan from past a shorter projection comes back inside it', from: { ...start, offset: 30 }, action: { type: 'pan', direction: -1, months }, want: { offset: 24, slide: 'left' } },
    { name: 'a pan moves a zoom window, keeping its length', from: zoomed, action: { type: 'pan', direction: 1, months }, want: { offset: 0, zoom: { start: '2026-04-01', end: '2026-09-01' }, slide: 'right' } },
    { name: 'a zoom drawn by dragging does not slide', from: zoomed, action: { type: 'zoom', window: { start: '2027-01-01', end: '2027-06-01' } }, want: { zoom: { start: '2027-01-01', end: '2027-06-01' }, slide: null } },
    { name: 'a reset zoom keeps the range and the offset', from: { ...zoomed, offset: 3 }, action: { type: 'resetZoom' }, want: { zoom: null, range: 12, offset: 3, slide: 'left' } },
    { name: 'a saved update closes the panel and bursts its tile', from: { ...start, updating: checking }, action: { type: 'updated', accountId: 4 }, want: { updating: null, burstId: 4 } },
    { name: 'the burst ends', from: { ...start, burstId: 4 }, action: { type: 'burstEnded' }, want: { burstId: null } },
  ])('$name', ({ from, action, want }) => {
    expect(dashboardReducer(from, action)).toEqual({ ...from, ...want });
  });

  it('holds its own copies of chosen columns', () => {
    const order = ['1', '2'];
    const hidden = ['3'];
    const next = dashboardReducer(start, { type: 'columns', columns: { order, hidden } });
    order.push('9');
    expect([next.storedOrder, next.storedHidden]).toEqual([['1', '2'], ['3']]);
  });

  it("keeps the plan's milestones, not a sandbox's", () => {
    const list = [
      { planned_month: '2026-02-01', label: 'Move', sandbox_session_id: null },
      { planned_month: '2026-03-01', label: 'Trip' },
      { planned_month: '2026-04-01', label: 'What if', sandbox_session_id: 2 },
    ];
    expect(liveMilestones(list).map((m) => m.label)).toEqual(['Move', 'Trip']);
  });
});
