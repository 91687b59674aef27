import { useState, type ReactNode } from 'react';
import { readHelpShowToggle, readHelpVisible, writeHelpVisible } from '../state/storage';

export interface HelpBlockProps {
  // dashboard, accounts, income, bills, events, prune or rudider
  viewKey: string;
  children?: ReactNode;
}

export function HelpBlock({ viewKey, children }: HelpBlockProps) {
  const [visible, setVisible] = useState(() => readHelpVisible(viewKey));
  if (!readHelpShowToggle()) return null;

  const flip = () => {
    const next = !visible;
    writeHelpVisible(viewKey, next);
    setVisible(next);
  };

  if (!visible) {
    return (
      <button type="button" className="help-show" title="Show help for this page" onClick={flip}>
        ? How this works
      </button>
    );
  }
  return (
    <section className="help-block">
      <header className="help-header">
        <span className="help-icon">🌱</span>
        <span className="help-title">How this works</span>
        <button type="button" className="help-dismiss" title="Dismiss help" onClick={flip}>
          ✕
        </button>
      </header>
      <div className="help-content">{children}</div>
    </section>
  );
}
