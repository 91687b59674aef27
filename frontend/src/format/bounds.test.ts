// The page's bounds are the commands': both read them from one file of the repository.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { MONEY_MAX, RATE_MAX } from './bounds';

const shared = new URL('../../../tests/shared_cases/value_bounds.json', import.meta.url);

describe('value bounds', () => {
  it('are the ones the commands refuse past', () => {
    expect(JSON.parse(readFileSync(shared, 'utf8'))).toEqual({ money_max: MONEY_MAX, rate_max: RATE_MAX });
  });
});
