import { describe, expect, it } from 'vitest';
import { accountFormStart } from './accountForm';
import { accountFormSections, type AccountFormSections } from './accountFormSections';

type Shown = keyof AccountFormSections;

describe('account form sections', () => {
  const cases: { type: string; creating: boolean; shown: Shown[] }[] = [
    { type: 'checking', creating: true, shown: ['ordinary', 'defaultToggle'] },
    { type: 'savings', creating: false, shown: ['ordinary', 'savingsRate', 'defaultToggle'] },
    { type: 'investment', creating: true, shown: ['ordinary', 'savingsRate'] },
    { type: 'other', creating: false, shown: ['ordinary'] },
    { type: 'credit_card', creating: true, shown: ['guided'] },
    { type: 'credit_card', creating: false, shown: ['ordinary', 'cardRate'] },
    { type: 'line_of_credit', creating: true, shown: ['lineOfCredit'] },
    { type: 'line_of_credit', creating: false, shown: ['lineOfCredit'] },
  ];
  it.each(cases)('$type (new: $creating)', ({ type, creating, shown }) => {
    const sections = accountFormSections({ ...accountFormStart(null, null), type }, creating);
    const on = (Object.keys(sections) as Shown[]).filter((key) => sections[key]);
    expect(on.sort()).toEqual([...shown].sort());
  });
});
