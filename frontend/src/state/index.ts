export { AppProvider, useApp, notificationMs, type AppContextValue, type NavigateTo, type ViewParams, type Navigation } from './AppProvider';
export { reducer, initialState, type AppState, type Action, type RecordObject, type ViewId, type Notification } from './reducer';
export { boot, bootDelay, bootRetries, loadLists } from './boot';
export * from './storage';
