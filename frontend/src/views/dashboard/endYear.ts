// Why the Dashboard has no projection to draw, when the plan's end year explains it.

// The end year of a plan that has no month left to forecast: a projection runs through January of its end year,
// so once that year has come every run fails. Null while the end year lies ahead or is unknown.
export function reachedEndYear(settings: { projection_end_year?: unknown } | null | undefined, today: Date): number | null {
  const year = settings?.projection_end_year;
  return typeof year === 'number' && Number.isInteger(year) && year <= today.getFullYear() ? year : null;
}
