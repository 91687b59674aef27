export { BillsView } from './BillsView';
