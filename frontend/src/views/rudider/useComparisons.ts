// How the Rudider view loads its lists and compares the plans: the first load on entering the view, and each
// comparison after it, of which only the last one started draws.
import { useCallback, useEffect, useRef, type Dispatch } from 'react';
import { useLatest } from '../../components';
import { errorText, type Api, type Sandbox } from '../../api';
import type { AppContextValue } from '../../state';
import { createLineReader, lineWorker, type LineReader } from './lineReader';
import { netWorthSeries } from './netWorthLine';
import { afterNextPaint, comparisonOrder, runComparison } from './rudiderCompare';
import type { RudiderAction } from './rudiderState';

export interface Comparisons {
  loadLists: () => Promise<Sandbox[]>;
  compare: (list: Sandbox[], selectedId: number | null) => Promise<void>;
}

type Notify = AppContextValue['notify'];

// `share` hands every list read to the shared state, whose forms offer the sandboxes as workspaces.
export function useComparisons(
  api: Api,
  notify: Notify,
  projection: AppContextValue['projection'],
  dispatch: Dispatch<RudiderAction>,
  share: (list: Sandbox[]) => void,
): Comparisons {
  // The number of the last comparison started; leaving the view counts one more, so none is wanted then.
  const comparisons = useRef({ last: 0 });
  // The live plan's projection the app last had: its line is drawn until the comparison's own answer comes.
  const appProjection = useLatest(projection);
  // Reads the answers off the page's thread; one per visit to the view, stopped on leaving.
  const readers = useRef<LineReader | null>(null);

  const loadLists = useCallback(async (): Promise<Sandbox[]> => {
    const [list, liveStreams, liveBills] = await Promise.all([api.listSandboxes(), api.listAllIncomeStreams(), api.listBills()]);
    dispatch({ type: 'listsLoaded', sandboxes: list, liveStreams, liveBills });
    share(list);
    return list;
  }, [api, dispatch, share]);

  // Each line is drawn as its answer comes; only the last comparison started draws. The first failure of a
  // comparison is told; a sandbox whose answer failed has no line. With no sandbox left (the last one deleted,
  // here or in another page) nothing is compared: the lines drawn go, and one still on its way draws nothing.
  const compare = useCallback(
    async (list: Sandbox[], selectedId: number | null) => {
      const comparison = ++comparisons.current.last;
      if (list.length === 0) {
        dispatch({ type: 'nothingCompared', comparison });
        return;
      }
      const reader = (readers.current ??= createLineReader(lineWorker));
      const held = appProjection.current;
      dispatch({ type: 'compareStarted', comparison, sandboxes: list, live: held ? netWorthSeries(held) : null });
      let told = false;
      try {
        // The list and the live line known so far are drawn before the program is kept busy.
        await afterNextPaint();
        await runComparison(comparisonOrder(list.map((s) => s.id), selectedId), {
          project: async (plan) => reader.read(await api.answerText.runProjection(plan === null ? {} : { sandbox_id: plan })),
          wanted: () => comparisons.current.last === comparison,
          line: (plan, points) => dispatch({ type: 'lineCompared', comparison, plan, points }),
          failed: (plan, error) => {
            if (plan !== null) dispatch({ type: 'lineCompared', comparison, plan, points: [] });
            if (!told) notify(`Projection failed: ${errorText(error)}`, 'error');
            told = true;
          },
        });
      } finally {
        dispatch({ type: 'compareEnded' });
      }
    },
    [api, notify, appProjection, dispatch],
  );

  useEffect(() => {
    let gone = false;
    const counted = comparisons.current;
    loadLists()
      .then((list) => {
        if (gone) return;
        dispatch({ type: 'firstLoadDone', sandboxes: list });
        void compare(list, list[0]?.id ?? null);
      })
      .catch((error) => {
        if (gone) return;
        dispatch({ type: 'firstLoadFailed' });
        notify(errorText(error), 'error');
      });
    api.listMilestones().then(
      (list) => !gone && dispatch({ type: 'milestonesLoaded', milestones: list }),
      () => {},
    );
    return () => {
      gone = true;
      counted.last++;
      readers.current?.close();
      readers.current = null;
    };
  }, [api, loadLists, compare, notify, dispatch]);

  return { loadLists, compare };
}
