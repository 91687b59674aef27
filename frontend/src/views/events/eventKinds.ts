// The four kinds of event: how each is listed, saved and removed, and the texts its form and toasts use.
import type { Api, Milestone, MilestoneBody, OneTimeExpense, OneTimeIncome, OneTimeTransfer } from '../../api';
import type { ItemBody, ItemKind } from './eventForms';

export type Kind = ItemKind | 'milestone';

// A row of any of the four lists, and what any of their forms sends.
export type EventRow = OneTimeIncome | OneTimeExpense | OneTimeTransfer | Milestone;
export type EventBody = ItemBody | MilestoneBody;

interface KindInfo {
  // `sandboxIds`: the sandboxes whose own items are listed beside the live ones.
  list: (api: Api, sandboxIds: readonly number[]) => Promise<EventRow[]>;
  create: (api: Api, body: EventBody) => Promise<unknown>;
  update: (api: Api, id: number, body: EventBody) => Promise<unknown>;
  remove: (api: Api, id: number) => Promise<unknown>;
  added: string;
  updated: string;
  newTitle: string;
  editTitle: string;
  // Milestones change no number, so they re-run nothing.
  reprojects: boolean;
}

// A one-time list answers the live items with those of the one sandbox it is asked for: the live list, then each
// sandbox's own, in month order.
async function withSandboxes<T extends EventRow>(read: (sandboxId: number | null) => Promise<T[]>, sandboxIds: readonly number[]): Promise<T[]> {
  const [live, ...own] = await Promise.all([read(null), ...sandboxIds.map((id) => read(id))]);
  const rows = [...live, ...own.flatMap((list, i) => list.filter((r) => r.sandbox_session_id === sandboxIds[i]))];
  return rows.sort((a, b) => (String(a.planned_month) < String(b.planned_month) ? -1 : String(a.planned_month) > String(b.planned_month) ? 1 : 0));
}

export const KINDS: Record<Kind, KindInfo> = {
  income: {
    list: (api, ids) => withSandboxes((id) => api.listOneTimeIncome(id), ids),
    create: (api, body) => api.createOneTimeIncome(body),
    update: (api, id, body) => api.updateOneTimeIncome(id, body),
    remove: (api, id) => api.deleteOneTimeIncome(id),
    added: 'Income event added',
    updated: 'Income event updated',
    newTitle: 'New income event',
    editTitle: 'Edit income event',
    reprojects: true,
  },
  expense: {
    list: (api, ids) => withSandboxes((id) => api.listOneTimeExpenses(id), ids),
    create: (api, body) => api.createOneTimeExpense(body),
    update: (api, id, body) => api.updateOneTimeExpense(id, body),
    remove: (api, id) => api.deleteOneTimeExpense(id),
    added: 'Expense added',
    updated: 'Expense updated',
    newTitle: 'New planned expense',
    editTitle: 'Edit planned expense',
    reprojects: true,
  },
  transfer: {
    list: (api, ids) => withSandboxes((id) => api.listOneTimeTransfers(id), ids),
    create: (api, body) => api.createOneTimeTransfer(body),
    update: (api, id, body) => api.updateOneTimeTransfer(id, body),
    remove: (api, id) => api.deleteOneTimeTransfer(id),
    added: 'Transfer added',
    updated: 'Transfer updated',
    newTitle: 'New transfer',
    editTitle: 'Edit transfer',
    reprojects: true,
  },
  milestone: {
    list: (api) => api.listMilestones(),
    create: (api, body) => api.createMilestone(body),
    update: (api, id, body) => api.updateMilestone(id, body),
    remove: (api, id) => api.deleteMilestone(id),
    added: 'Milestone added',
    updated: 'Milestone updated',
    newTitle: 'New milestone',
    editTitle: 'Edit milestone',
    reprojects: false,
  },
};

export const KIND_LIST: readonly Kind[] = ['income', 'expense', 'transfer', 'milestone'];
export type Lists = Record<Kind, EventRow[]>;
export const emptyLists: Lists = { income: [], expense: [], transfer: [], milestone: [] };
