// The rows of a long table body that lie in or near the window: the page scrolls, not the table, so the rows are
// placed from where the table's heading row ends on the page.
import { useWindowVirtualizer } from '@tanstack/react-virtual';
import { useCallback, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { rowPitch, spacerHeights } from './windowRows';

// A forecast row's height before one is measured: every row has the same two lines of text.
const ROW_ESTIMATE = 53.4;
// Rows drawn beyond each edge of the window, so that a scroll meets drawn rows.
const OVERSCAN = 10;

export interface WindowRows {
  // The row the drawn rows follow.
  headRef: RefObject<HTMLTableRowElement>;
  // Indices of the rows to draw, in order.
  shown: number[];
  // Heights of the space that stands for the rows not drawn, before and after them.
  before: number;
  after: number;
}

interface Placement {
  // Where the first row starts, from the top of the page.
  top: number;
  rowHeight: number;
}

export function useWindowRows(count: number): WindowRows {
  const headRef = useRef<HTMLTableRowElement>(null);
  const [place, setPlace] = useState<Placement>({ top: 0, rowHeight: ROW_ESTIMATE });
  const virtualizer = useWindowVirtualizer({
    count,
    estimateSize: () => place.rowHeight,
    overscan: OVERSCAN,
    scrollMargin: place.top,
    initialRect: typeof window === 'undefined' ? undefined : { width: window.innerWidth, height: window.innerHeight },
    // Only the user scrolls the page. The virtualizer would write the offset it just read back on every mount, and
    // that write forces a layout of the whole page before the first paint.
    scrollToFn: () => undefined,
  });

  const measure = useCallback(() => {
    const head = headRef.current;
    if (!head) return;
    const rows = head.parentElement ? [...head.parentElement.querySelectorAll(':scope > tr.balance-row')] : [];
    const top = head.getBoundingClientRect().bottom + window.scrollY;
    const pitch = rowPitch(rows.map((r) => r.getBoundingClientRect()));
    setPlace((prev) => {
      const next = { top, rowHeight: pitch ?? prev.rowHeight };
      return Math.abs(next.top - prev.top) > 0.01 || Math.abs(next.rowHeight - prev.rowHeight) > 0.001 ? next : prev;
    });
  }, []);
  // Measured when the page has been laid out, so that reading positions forces no layout of its own: on the first
  // layout and whenever the main area's height changes (rows added, tiles wrapping, help opened above the table).
  useLayoutEffect(() => {
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    // The page's main area grows with its content; the document's body keeps the window's height.
    observer.observe(headRef.current?.closest('main') ?? document.body);
    return () => observer.disconnect();
  }, [measure]);
  // The rows' sizes as the virtualizer holds them follow the measured height.
  const appliedHeight = useRef(place.rowHeight);
  useLayoutEffect(() => {
    if (appliedHeight.current === place.rowHeight) return;
    appliedHeight.current = place.rowHeight;
    virtualizer.measure();
  }, [virtualizer, place.rowHeight]);

  const items = virtualizer.getVirtualItems();
  const { before, after } = spacerHeights(
    items.length ? items[0].start - place.top : 0,
    items.length ? items[items.length - 1].end - place.top : 0,
    virtualizer.getTotalSize(),
  );
  return { headRef, shown: items.map((v) => v.index), before, after };
}
