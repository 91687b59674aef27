import { placeholderView } from '../Placeholder';

export const AccountsView = placeholderView('Accounts');
