import { useLayoutEffect, useRef } from 'react';

// A ref that holds the latest value given, for handlers and effects that must not restart when a caller passes
// a new function on every render. Read it only outside rendering.
export function useLatest<T>(value: T) {
  const latest = useRef(value);
  useLayoutEffect(() => {
    latest.current = value;
  });
  return latest;
}
