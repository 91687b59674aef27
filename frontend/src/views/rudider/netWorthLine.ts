// A projection's net-worth line, the one part of a projection document the comparison draws. Kept apart from the
// rest of the view's model so that the worker that reads the answers carries nothing else.
import { openAnswer, type AnswerText } from '../../api/answerText';
import type { ChartPoint } from './compareGeometry';

// The part of a projection document the comparison reads.
export type NetWorthProjection = { months?: Record<string, { net_worth?: number | null } | undefined> } | null | undefined;

// A projection's net worth per month, in month order.
export function netWorthSeries(projection: NetWorthProjection): ChartPoint[] {
  const months = projection?.months ?? {};
  return Object.keys(months)
    .sort()
    .map((month) => ({ month, value: Number(months[month]?.net_worth ?? 0) }));
}

// A projection's answer read into its line, or the rejection it carries (text that is not JSON is one too).
export type LineReply = { points: ChartPoint[] } | { err: unknown };

export function lineOfAnswer(answer: AnswerText): LineReply {
  try {
    const opened = openAnswer(answer);
    return 'ok' in opened ? { points: netWorthSeries(opened.ok as NetWorthProjection) } : { err: opened.err };
  } catch (error) {
    return { err: `project: the answer could not be read (${error instanceof Error ? error.message : String(error)})` };
  }
}
