// How a comparison asks for its projections: the live plan's first, then the selected sandbox's, then the others'
// in list order, a few at a time. Each answer is read into its line as it comes (the whole projection is not kept),
// and a comparison that is no longer wanted (the view was left, or a newer comparison started) asks for nothing
// more.
import type { ChartPoint } from './compareGeometry';

// The plan a projection is asked for: null for the live plan, else a sandbox's id.
export type ComparedPlan = number | null;

export interface ComparisonSteps {
  // The plan's net-worth line.
  project(plan: ComparedPlan): Promise<ChartPoint[]>;
  // False once the answers still to come are of no use.
  wanted(): boolean;
  line(plan: ComparedPlan, points: ChartPoint[]): void;
  failed(plan: ComparedPlan, error: unknown): void;
}

// Resolves in the task after the next frame has been drawn.
export const afterNextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

// Enough to keep the program busy while the page reads the last answer, few enough that leaving costs little.
export const projectionsInFlight = 2;

export function comparisonOrder(sandboxIds: readonly number[], selected: number | null): ComparedPlan[] {
  const first = selected !== null && sandboxIds.includes(selected) ? [selected] : [];
  return [null, ...first, ...sandboxIds.filter((id) => id !== selected)];
}

// Settles when every projection asked for has answered or failed.
export async function runComparison(order: readonly ComparedPlan[], steps: ComparisonSteps, inFlight = projectionsInFlight): Promise<void> {
  let next = 0;
  const askInTurn = async () => {
    while (next < order.length && steps.wanted()) {
      const plan = order[next++];
      let points: ChartPoint[];
      try {
        points = await steps.project(plan);
      } catch (error) {
        if (steps.wanted()) steps.failed(plan, error);
        continue;
      }
      if (steps.wanted()) steps.line(plan, points);
    }
  };
  await Promise.all(Array.from({ length: Math.min(inFlight, order.length) }, askInTurn));
}
