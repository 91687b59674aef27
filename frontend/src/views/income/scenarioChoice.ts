// The scenario whose streams the Income view shows: the first marked baseline, else the first listed.
import type { RecordObject as Row } from '../../api';

export type { Row };

export function chooseScenario<S extends Row>(scenarios: readonly S[]): S | null {
  return scenarios.find((s) => Boolean(s.is_baseline)) ?? scenarios[0] ?? null;
}
