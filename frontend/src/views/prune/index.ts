import { placeholderView } from '../Placeholder';

export const PruneView = placeholderView('Prune');
