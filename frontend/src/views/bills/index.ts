import { placeholderView } from '../Placeholder';

export const BillsView = placeholderView('Bills');
