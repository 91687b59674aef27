// Keeps a fault in one view inside that view: the sidebar stays usable and the view can be shown again.
import { Component, Fragment, type ReactNode } from 'react';
import { Button } from '../components';

interface ViewBoundaryState {
  failed: boolean;
  // Renewed by "Show it again", so that the view is built afresh.
  attempt: number;
}

export class ViewBoundary extends Component<{ children: ReactNode }, ViewBoundaryState> {
  state: ViewBoundaryState = { failed: false, attempt: 0 };

  static getDerivedStateFromError(): Partial<ViewBoundaryState> {
    return { failed: true };
  }

  componentDidCatch(error: unknown): void {
    console.error('A view could not be shown:', error);
  }

  render() {
    if (this.state.failed) {
      return (
        <div className="view view-failed" role="alert">
          <p className="view-failed-text">This view could not be shown.</p>
          <Button label="Show it again" variant="secondary" onClick={() => this.setState((s) => ({ failed: false, attempt: s.attempt + 1 }))} />
        </div>
      );
    }
    return <Fragment key={this.state.attempt}>{this.props.children}</Fragment>;
  }
}
