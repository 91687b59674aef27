import { describe, expect, it } from 'vitest';
import { deleteAccountLines, labelList } from './deleteAccountText';

describe('a list of labels', () => {
  it.each<[string[], string]>([
    [['Rent'], 'Rent'],
    [['Rent', 'Gym'], 'Rent and Gym'],
    [['Rent', 'Gym', 'Car'], 'Rent, Gym and Car'],
    [['A', 'B', 'C', 'D', 'E'], 'A, B, C, D and E'],
    [['A', 'B', 'C', 'D', 'E', 'F'], 'A, B, C, D, E and 1 more'],
    [['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'], 'A, B, C, D, E and 3 more'],
  ])('%j', (labels, want) => {
    expect(labelList(labels)).toBe(want);
  });
});

const everyday = { id: 2, name: 'Everyday', type: 'checking' };
const emergency = { id: 1, name: 'Emergency fund', type: 'savings' };
const visa = { id: 3, name: 'Visa', type: 'credit_card' };
const joint = { id: 5, name: 'Joint checking', type: 'checking' };
const cashBox = { id: 6, name: 'Cash box', type: 'other' };
const kept = 'This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to your default account.';
const switchTo = (rest: string) => `This cannot be undone. Its balance history will be deleted, and any bills or income that use this account will switch to ${rest}`;

describe('what the delete confirmation says will become of the rest of the plan', () => {
  const bill = (id: number, label: string, fields: object) => ({ id, label, pay_to_account_id: null, parent_account_id: null, is_auto_generated: 0, ...fields });
  const bills = [
    bill(1, 'Visa payment', { pay_to_account_id: 3, parent_account_id: 3 }),
    bill(2, 'Visa autopay', { pay_to_account_id: 3, is_auto_generated: 1 }),
    bill(3, 'Top-up', { pay_to_account_id: 3 }),
    bill(4, 'Rent', { pay_to_account_id: null }),
    bill(5, 'Store card plan', { pay_to_account_id: 3, parent_account_id: 7 }),
    bill(6, 'Savings sweep', { pay_to_account_id: 1 }),
  ];
  const transfers = [
    { id: 1, label: 'Pay down Visa', from_account_id: 1, to_account_id: 3 },
    { id: 2, label: 'Bonus to savings', from_account_id: 2, to_account_id: 1 },
    { id: 3, label: 'Tax refund to Visa', from_account_id: null, to_account_id: 3 },
    { id: 4, label: 'Sweep to joint', from_account_id: 2, to_account_id: 5 },
  ];

  it.each<[string, { id: number; name: string; type: string }, { id: number; name: string; type: string }[], unknown, string[]]>([
    [
      'a card with bills and transfers paying into it, with a default set',
      visa,
      [emergency, everyday, visa],
      2,
      [kept, 'Bills that pay into it will stay as expenses: Top-up and Store card plan.', 'Transfers into it will no longer move money: Pay down Visa and Tax refund to Visa.'],
    ],
    ['nothing into it or out of it: the text alone', cashBox, [emergency, everyday, cashBox], 2, [kept]],
    // Transfers out of it are paid by the account that takes over, named as the first line names it.
    ['transfers out of it, paid by the default', everyday, [emergency, everyday, visa, joint], 5, [kept, 'Transfers from it will be paid from your default account: Bonus to savings and Sweep to joint.']],
    [
      'the default, with a checking account left',
      everyday,
      [emergency, everyday, visa, joint],
      2,
      [switchTo('Joint checking, the first checking account.'), 'Transfers from it will be paid from Joint checking, the first checking account: Bonus to savings and Sweep to joint.'],
    ],
    ['the default, with only other kinds left', joint, [visa, joint, emergency], 5, [switchTo('Emergency fund, the first remaining account.'), 'Transfers into it will no longer move money: Sweep to joint.']],
    ['the default and last account', everyday, [everyday], 2, ['This cannot be undone. Its balance history will be deleted. No account will be left to pay bills or receive income.']],
    [
      'no default set: the account that takes over is named too',
      emergency,
      [emergency, everyday],
      null,
      [
        switchTo('Everyday, the first checking account.'),
        'Transfers from it will be paid from Everyday, the first checking account: Pay down Visa.',
        'Bills that pay into it will stay as expenses: Savings sweep.',
        'Transfers into it will no longer move money: Bonus to savings.',
      ],
    ],
  ])('%s', (_name, account, accounts, defaultId, want) => {
    expect(deleteAccountLines({ account, accounts, defaultAccountId: defaultId, bills, transfers })).toEqual(want);
  });
});
