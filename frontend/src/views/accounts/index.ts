export { AccountsView } from './AccountsView';
