import type { ViewProps } from './types';

// Stands in for a view until it is built.
export function placeholderView(label: string) {
  function PlaceholderView(_props: ViewProps) {
    return (
      <div className="view view-placeholder">
        <h1 className="view-title">{label}</h1>
      </div>
    );
  }
  PlaceholderView.displayName = `${label.replace(/\s/g, '')}Placeholder`;
  return PlaceholderView;
}
