export { PruneView } from './PruneView';
