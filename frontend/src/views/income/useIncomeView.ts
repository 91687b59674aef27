// The Income view's state: the scenario shown, its streams, the open panel with the adjustments it lists and the
// stream being deleted, with the work each of them starts.
import { useCallback, useEffect, useState } from 'react';
import { errorText, type IncomeAdjustment, type IncomeStream } from '../../api';
import { useApp } from '../../state';
import { chooseScenario } from './scenarioChoice';
import type { StreamRef } from './streamRef';

export type IncomePanel =
  | { kind: 'create-stream' }
  | { kind: 'edit-stream'; stream: IncomeStream }
  | { kind: 'adjustments'; stream: StreamRef }
  | { kind: 'create-adjustment'; stream: StreamRef };

export function useIncomeView() {
  const { api, scenarios, runProjection, notify } = useApp();
  const [scenarioId, setScenarioId] = useState<number | null>(null);
  const [streams, setStreams] = useState<IncomeStream[]>([]);
  const [panel, setPanel] = useState<IncomePanel | null>(null);
  const [adjustments, setAdjustments] = useState<IncomeAdjustment[]>([]);
  const [deletingStream, setDeletingStream] = useState<IncomeStream | null>(null);

  // Chosen once per visit, as soon as there are scenarios.
  const chosen = scenarioId === null ? chooseScenario(scenarios) : null;
  if (chosen) setScenarioId(chosen.id);

  const loadStreams = useCallback(async () => {
    if (scenarioId === null) return;
    await api.listIncomeStreams(scenarioId).then(setStreams, () => setStreams([]));
  }, [api, scenarioId]);

  useEffect(() => {
    void loadStreams();
  }, [loadStreams]);

  const loadAdjustments = useCallback(
    async (streamId: number) => {
      try {
        setAdjustments(await api.listAdjustments(streamId));
      } catch {
        setAdjustments([]);
      }
    },
    [api],
  );

  const openAdjustments = (stream: StreamRef) => {
    setAdjustments([]);
    setPanel({ kind: 'adjustments', stream });
    void loadAdjustments(stream.id);
  };

  const changed = (message: string) => {
    void runProjection({});
    notify(message);
  };

  const confirmDeleteStream = async () => {
    if (!deletingStream) return;
    try {
      await api.deleteIncomeStream(deletingStream.id);
      await loadStreams();
      changed('Stream deleted');
      setDeletingStream(null);
    } catch (e) {
      notify(errorText(e), 'error');
    }
  };

  const close = () => setPanel(null);

  return {
    scenario: scenarios.find((s) => s.id === scenarioId),
    scenarioId,
    streams,
    loadStreams,
    panel,
    setPanel,
    close,
    adjustments,
    loadAdjustments,
    openAdjustments,
    changed,
    deletingStream,
    setDeletingStream,
    confirmDeleteStream,
  };
}

export type IncomeViewState = ReturnType<typeof useIncomeView>;
