// A line of credit that no bill pays grows by its interest every month, and nothing else on the page says so.
export const UNPAID_LINE = 'No bill pays this line: it grows by its interest each month';

export interface PayingBill {
  readonly pay_to_account_id?: unknown;
  readonly parent_account_id?: unknown;
}

// Whether no bill pays into the line. `withoutInterestBill` leaves out the line's own interest bill, which a
// save that turns the interest bill off removes.
export function noBillPays(lineId: unknown, bills: readonly PayingBill[], withoutInterestBill = false): boolean {
  if (lineId === null || lineId === undefined) return true;
  return !bills.some((b) => b.pay_to_account_id === lineId && !(withoutInterestBill && b.parent_account_id === lineId));
}
