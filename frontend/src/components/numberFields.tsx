// Whether every number field of a form holds a text it can save. Each NumberInput inside `NumberFields` reports
// its own readiness, so a form gates its save on all of its number fields without naming any of them: a field
// added later is gated too, and a field taken out of the form (hidden, unmounted) no longer holds it back.
import { createContext, useCallback, useContext, useId, useLayoutEffect, useState, type ReactNode } from 'react';

export type NumberFieldReport = (field: string, ready: boolean) => void;

const NumberFieldsContext = createContext<NumberFieldReport | null>(null);

// The form's side: `ready` while no field inside reports a text it cannot save; `report` goes to NumberFields.
// Within another NumberFields (a section of a form) each report goes on to the form as well.
export function useNumberFields(): { ready: boolean; report: NumberFieldReport } {
  const outer = useContext(NumberFieldsContext);
  const [waiting, setWaiting] = useState<ReadonlySet<string>>(() => new Set());
  const report = useCallback<NumberFieldReport>(
    (field, ready) => {
      setWaiting((now) => {
        if (now.has(field) !== ready) return now;
        const next = new Set(now);
        if (ready) next.delete(field);
        else next.add(field);
        return next;
      });
      outer?.(field, ready);
    },
    [outer],
  );
  return { ready: waiting.size === 0, report };
}

export function NumberFields({ report, children }: { report: NumberFieldReport; children?: ReactNode }) {
  return <NumberFieldsContext.Provider value={report}>{children}</NumberFieldsContext.Provider>;
}

// The field's side. Reported before the browser paints, so a save button never shows enabled for a text its
// form will not save; a field that goes away stops holding its form back.
export function useReportReadiness(ready: boolean): void {
  const report = useContext(NumberFieldsContext);
  const field = useId();
  useLayoutEffect(() => report?.(field, ready), [report, field, ready]);
  useLayoutEffect(() => () => report?.(field, true), [report, field]);
}
