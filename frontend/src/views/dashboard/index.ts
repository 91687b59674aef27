import { placeholderView } from '../Placeholder';

export const DashboardView = placeholderView('Dashboard');
