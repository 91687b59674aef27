// What the Dashboard derives from one projection answer, worked out once per answer and kept with it: the month
// keys, the months in key order, each series' values, and their cut to the shown points. The answer is never changed
// after it arrives, so its object identity stands for its content; the Dashboard rebuilt on a later visit finds
// the same work done.
import type { Projection, ProjectionMonth } from './types';

const keysOf = new WeakMap<object, string[]>();
const monthsOf = new WeakMap<object, ProjectionMonth[]>();
const seriesOf = new WeakMap<object, Map<string, number[]>>();
const slicesOf = new WeakMap<readonly unknown[], Map<string, readonly unknown[]>>();
const noMonths: string[] = [];

// The value held for `key`, made and held on first use.
function cached<K, V>(cache: { get(key: K): V | undefined; set(key: K, value: V): unknown }, key: K, make: () => V): V {
  let value = cache.get(key);
  if (value === undefined) {
    value = make();
    cache.set(key, value);
  }
  return value;
}

export const projectionMonthKeys = (projection: Projection | null): string[] =>
  projection ? cached(keysOf, projection, () => Object.keys(projection.months)) : noMonths;

export const projectionMonthList = (projection: Projection): ProjectionMonth[] =>
  cached(monthsOf, projection, () => Object.values(projection.months));

// A series' values by a key that names all they depend on besides the projection.
export const cachedSeries = (projection: Projection, key: string, make: () => number[]): number[] =>
  cached(cached(seriesOf, projection, () => new Map<string, number[]>()), key, make);

// Items start … end (inclusive) of a list, the same array for the same cut, so that a line drawn from it is known
// unchanged without comparing its values.
export function sliceOf<T>(list: readonly T[], start: number, end: number): readonly T[] {
  const bySpan = cached(slicesOf, list, () => new Map<string, readonly unknown[]>());
  return cached(bySpan, `${start}:${end}`, () => list.slice(start, end + 1)) as readonly T[];
}
