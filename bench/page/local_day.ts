// Today's local date as "YYYY-MM-DD". The page benchmarks leave the page's clock alone (an installed clock
// replaces `performance` and the frame timers the figures are read from), so the server runs on this day.
export const localDay = (() => {
  const d = new Date();
  return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
})();
