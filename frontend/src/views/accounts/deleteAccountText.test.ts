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
const stops = 'These will no longer move money (they would be paid from the account they pay into): ';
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
    // Sweep to joint would be paid by the default, Joint checking itself.
    [
      'transfers out of it, paid by the default',
      everyday,
      [emergency, everyday, visa, joint],
      5,
      [kept, 'Transfers from it will be paid from your default account: Bonus to savings.', `${stops}Sweep to joint.`],
    ],
    [
      'the default, with a checking account left',
      everyday,
      [emergency, everyday, visa, joint],
      2,
      [
        switchTo('Joint checking, the first checking account.'),
        // What names no paying account the default paid too: the transfer to the Visa, and every bill.
        'Transfers and bills from it will be paid from Joint checking, the first checking account: Bonus to savings, Tax refund to Visa, Visa payment, Visa autopay, Top-up and 3 more.',
        `${stops}Sweep to joint.`,
      ],
    ],
    [
      'the default, with only other kinds left',
      joint,
      [visa, joint, emergency],
      5,
      [
        switchTo('Emergency fund, the first remaining account.'),
        'Transfers and bills from it will be paid from Emergency fund, the first remaining account: Tax refund to Visa, Visa payment, Visa autopay, Top-up, Rent and 1 more.',
        'Transfers into it will no longer move money: Sweep to joint.',
        // Emergency fund would pay its own sweep.
        `${stops}Savings sweep.`,
      ],
    ],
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

describe('what a couple merging two plans is told', () => {
  const joint = { id: 1, name: 'Joint checking', type: 'checking' };
  const riley = { id: 2, name: 'Riley checking', type: 'checking' };
  const sam = { id: 3, name: 'Sam checking', type: 'checking' };
  const savings = { id: 4, name: 'Joint savings', type: 'savings' };
  const visa = { id: 5, name: 'Visa', type: 'credit_card' };
  const bill = (label: string, from: number | null, to: number | null) => ({ label, pay_from_account_id: from, pay_to_account_id: to, parent_account_id: null, is_auto_generated: 0 });
  const transfer = (label: string, from: number | null, to: number | null) => ({ label, from_account_id: from, to_account_id: to });
  const bills = [
    bill('Riley to joint', 2, 1),
    bill('Rent', null, null),
    bill('Allowance for Sam', null, 3),
    // Named from a card, a bill is paid by the default account.
    bill('Gym', 5, null),
    // It pays itself already: it stops no payment.
    bill('Joint to joint', 1, 1),
  ];
  const transfers = [transfer('Sam to savings', null, 4), transfer('Top up savings', null, 4), transfer('Riley to Sam', 2, 3)];
  const facts = (account: typeof joint, accounts: (typeof joint)[]) => ({ account, accounts, defaultAccountId: 1, bills, transfers });

  it.each<[string, ReturnType<typeof facts>, string[]]>([
    ['Riley checking, whose payment into the default would then come out of it', facts(riley, [joint, riley, sam, savings, visa]), [
      kept,
      'Transfers from it will be paid from your default account: Riley to Sam.',
      `${stops}Riley to joint.`,
    ]],
    ['the default, whose payments Sam checking takes over but the one into itself', facts(joint, [joint, sam, savings, visa]), [
      switchTo('Sam checking, the first checking account.'),
      'Transfers and bills from it will be paid from Sam checking, the first checking account: Sam to savings, Top up savings, Rent and Gym.',
      'Bills that pay into it will stay as expenses: Riley to joint and Joint to joint.',
      `${stops}Allowance for Sam.`,
    ]],
  ])('%s', (_name, given, want) => {
    expect(deleteAccountLines(given)).toEqual(want);
  });
});
