import { placeholderView } from '../Placeholder';

export const EventsView = placeholderView('Events');
