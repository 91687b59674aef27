import { useEffect } from 'react';
import { useLatest } from './useLatest';

// Calls the handler when Escape is pressed anywhere while the component is shown. A dialog shown over a
// panel listens first (capture) and keeps the key to itself, so Escape closes only the top one.
export function useEscape(handler: () => void, { topmost = false }: { topmost?: boolean } = {}): void {
  const latest = useLatest(handler);
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      if (topmost) event.stopPropagation();
      latest.current();
    };
    document.addEventListener('keydown', onKey, topmost);
    return () => document.removeEventListener('keydown', onKey, topmost);
  }, [topmost, latest]);
}
