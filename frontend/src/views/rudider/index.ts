import { placeholderView } from '../Placeholder';

export const RudiderView = placeholderView('Rudider');
