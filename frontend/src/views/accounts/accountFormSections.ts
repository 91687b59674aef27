// Which groups of fields the account form shows for a type, on a new account or a stored one.
import { isGuidedCard, type AccountFormValues } from './accountForm';
import { isBillPayType } from './accountTypes';

export interface AccountFormSections {
  // The guided set-up of a new credit card, in place of the ordinary fields.
  guided: boolean;
  // Balance and notes; a stored card's limit and payer among them.
  ordinary: boolean;
  // A savings account's interest or an investment's growth, under the advanced options.
  savingsRate: boolean;
  lineOfCredit: boolean;
  // A stored card's APR, under the advanced options.
  cardRate: boolean;
  defaultToggle: boolean;
}

export function accountFormSections(values: AccountFormValues, creating: boolean): AccountFormSections {
  const { type } = values;
  return {
    guided: isGuidedCard(values, creating),
    ordinary: type === 'checking' || type === 'savings' || type === 'investment' || type === 'other' || (type === 'credit_card' && !creating),
    savingsRate: type === 'savings' || type === 'investment',
    lineOfCredit: type === 'line_of_credit',
    cardRate: type === 'credit_card' && !creating,
    defaultToggle: isBillPayType(type),
  };
}
