// The strategy the system holds: the last preview or apply answer, whether one is stored, what the stored one
// changed, and the preview, apply and clear that move it.
import { useEffect, useState } from 'react';
import { errorText } from '../../api';
import { useApp } from '../../state';
import { appliedFromConfig, appliedFromResult, pruneTexts, refusalText, type AppliedInfo, type StrategyResult, type strategyBody } from './pruneModel';

type StrategyBody = ReturnType<typeof strategyBody>;

export function useStrategy() {
  const { api, refreshWorld, notify } = useApp();
  const [result, setResult] = useState<StrategyResult | null>(null);
  const [previewing, setPreviewing] = useState(false);
  const [applying, setApplying] = useState(false);
  const [active, setActive] = useState(false);
  const [applied, setApplied] = useState<AppliedInfo | null>(null);

  useEffect(() => {
    let gone = false;
    api.getStrategyConfig().then(
      (config) => {
        if (gone || config === null || config === undefined) return;
        setActive(true);
        const info = appliedFromConfig(config);
        // An apply made before this answer came knows more than the stored row.
        if (info) setApplied((current) => current ?? info);
      },
      () => {},
    );
    return () => {
      gone = true;
    };
  }, [api]);

  const refusal = (error: unknown, fallback: string) => notify(refusalText(error, fallback), 'error');

  const preview = async (body: StrategyBody) => {
    setPreviewing(true);
    try {
      setResult(await api.previewStrategy(body));
    } catch (error) {
      refusal(error, pruneTexts.previewFailed);
    } finally {
      setPreviewing(false);
    }
  };

  const apply = async (body: StrategyBody) => {
    setApplying(true);
    let answer: StrategyResult;
    try {
      answer = await api.applyStrategy(body);
    } catch (error) {
      refusal(error, pruneTexts.applyFailed);
      setApplying(false);
      return;
    }
    setResult(answer);
    setActive(true);
    setApplied(appliedFromResult(answer));
    // The strategy is stored either way; a failed reload only leaves the lists as they were.
    await refreshWorld().catch(() => {});
    notify(pruneTexts.applied);
    setApplying(false);
  };

  const clear = async () => {
    try {
      await api.clearStrategy();
    } catch (error) {
      notify(errorText(error), 'error');
      return;
    }
    setResult(null);
    setActive(false);
    setApplied(null);
    void refreshWorld().catch(() => {});
    notify(pruneTexts.cleared);
  };

  return { result, setResult, previewing, applying, active, applied, preview, apply, clear };
}
