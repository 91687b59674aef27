// Small plans the Dashboard's tests share.
import type { DashAccount, DashBill, Projection, ProjectionMonth } from './types';

export const account = (id: number, type: string, extra: Partial<DashAccount> = {}): DashAccount => ({
  id,
  name: `A${id}`,
  type,
  current_balance: 0,
  cc_payment_type: 'full',
  ...extra,
});

export const bill = (id: number, payTo: number | null, displayAmount: number | null = 0): DashBill => ({
  id,
  pay_to_account_id: payTo,
  display_amount: displayAmount,
});

// Consecutive months from `first` ("YYYY-MM-01"), each given by its index.
export function projection(first: string, count: number, month: (i: number) => ProjectionMonth): Projection {
  const months: Record<string, ProjectionMonth> = {};
  let y = Number(first.slice(0, 4));
  let m = Number(first.slice(5, 7));
  for (let i = 0; i < count; i++) {
    months[`${y}-${String(m).padStart(2, '0')}-01`] = month(i);
    m++;
    if (m > 12) {
      m = 1;
      y++;
    }
  }
  return { months };
}
