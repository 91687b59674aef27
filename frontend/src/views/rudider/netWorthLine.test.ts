import { describe, expect, it } from 'vitest';
import { lineOfAnswer, netWorthSeries } from './netWorthLine';

const projection = (values: Record<string, number>) => ({
  months: Object.fromEntries(Object.entries(values).map(([m, v]) => [m, { net_worth: v, accounts: {} }])),
});

describe('a projection read into its net-worth line', () => {
  it('reads net worth in month order', () => {
    expect(netWorthSeries(projection({ '2027-02-01': 2, '2027-01-01': 1 }))).toEqual([
      { month: '2027-01-01', value: 1 },
      { month: '2027-02-01', value: 2 },
    ]);
    expect(netWorthSeries(null)).toEqual([]);
  });

  const doc = JSON.stringify(projection({ '2027-02-01': -2.5, '2027-01-01': 1 }));
  const line = [
    { month: '2027-01-01', value: 1 },
    { month: '2027-02-01', value: -2.5 },
  ];
  it.each([
    { name: 'an answer as the dev server sends it', text: doc, envelope: false, want: { points: line } },
    { name: "the shell's envelope around it", text: `{"ok":${doc}}`, envelope: true, want: { points: line } },
    {
      name: "the shell's envelope of a command's error",
      text: '{"err":{"code":"error","detail":"project: sandbox_session 4 not found"}}',
      envelope: true,
      want: { err: { code: 'error', detail: 'project: sandbox_session 4 not found' } },
    },
    { name: "the bridge's own rejection text", text: '{"err":"unknown command"}', envelope: true, want: { err: 'unknown command' } },
  ])('$name', ({ text, envelope, want }) => {
    expect(lineOfAnswer({ text, envelope })).toEqual(want);
  });

  it('text that is not JSON is a rejection, not a throw', () => {
    const reply = lineOfAnswer({ text: '{"ok":{"months"', envelope: true });
    expect(reply).toEqual({ err: expect.stringMatching(/^project: the answer could not be read \(/) });
  });
});
