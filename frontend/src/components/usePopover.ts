// A pop-over that stands open beside its button: a press anywhere outside it closes it, and Escape inside it
// closes it (not the view or panel around it) and hands the focus back to its button. Returns the key handler
// for the element that holds both.
import { useCallback, useEffect, type KeyboardEvent, type RefObject } from 'react';

// An Escape from a handle being dragged cancels that drag and leaves the pop-over open.
const cancelsADrag = (target: EventTarget) =>
  target instanceof HTMLElement && target.getAttribute('aria-roledescription') === 'sortable' && target.getAttribute('aria-pressed') === 'true';

export function usePopover(wrapper: RefObject<HTMLElement>, opener: RefObject<HTMLElement>, open: boolean, close: () => void) {
  useEffect(() => {
    if (!open) return;
    const away = (e: MouseEvent) => {
      if (wrapper.current && e.target instanceof Node && !wrapper.current.contains(e.target)) close();
    };
    document.addEventListener('mousedown', away);
    return () => document.removeEventListener('mousedown', away);
  }, [wrapper, open, close]);

  return useCallback(
    (e: KeyboardEvent) => {
      if (e.key !== 'Escape' || !open || cancelsADrag(e.target)) return;
      e.stopPropagation();
      close();
      opener.current?.focus();
    },
    [opener, open, close],
  );
}
