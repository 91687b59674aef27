// A box that scrolls sideways inside its frame, for a table wider than its place. While more lies past an edge,
// the frame fades that edge (its data-more attribute names the edges; the style sheet draws the fades, which do
// not scroll). A column pinned at the right edge keeps the right fade at its own left side, where the cut is.
import { useEffect, useRef, type ReactNode } from 'react';
import { moreEdges } from './scrollEdges';

export interface ScrollFrameProps {
  className?: string;
  // A named frame is a region of its own in the Tab order, so that the arrow keys scroll it.
  label?: string;
  children: ReactNode;
}

// Written on the frame's element directly: a scroll must not render the table again.
function markEdges(frame: HTMLElement, body: HTMLElement): void {
  const edges = moreEdges(body);
  if (edges) frame.dataset.more = edges;
  else delete frame.dataset.more;
  const pinned = body.querySelector<HTMLElement>('.data-table-actions');
  frame.style.setProperty('--pinned-right', `${pinned ? pinned.offsetWidth : 0}px`);
}

export function ScrollFrame({ className, label, children }: ScrollFrameProps) {
  const frameRef = useRef<HTMLDivElement>(null);
  const bodyRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    const frame = frameRef.current;
    const body = bodyRef.current;
    if (!frame || !body) return;
    const update = () => markEdges(frame, body);
    update();
    body.addEventListener('scroll', update, { passive: true });
    // The frame narrows with the window and the table widens with its columns and rows.
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(update);
    observer?.observe(body);
    if (body.firstElementChild) observer?.observe(body.firstElementChild);
    return () => {
      body.removeEventListener('scroll', update);
      observer?.disconnect();
    };
  }, []);

  return (
    <div ref={frameRef} className={['scroll-frame', className].filter(Boolean).join(' ')}>
      <div ref={bodyRef} className="scroll-frame-body" {...(label === undefined ? {} : { role: 'region', 'aria-label': label, tabIndex: 0 })}>
        {children}
      </div>
    </div>
  );
}
