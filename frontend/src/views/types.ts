import type { NavigateTo, ViewParams } from '../state';

// What the app shell gives every view: the navigation function and the parameters of its last navigation
// (Cash Flow reads `month`).
export interface ViewProps {
  navigateTo: NavigateTo;
  params: ViewParams;
}
