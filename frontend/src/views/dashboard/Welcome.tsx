import { Button } from '../../components';
import { productSiteUrl } from '../../config';

// The whole window, sidebar included, for a plan without accounts.
export function Welcome({ onStart }: { onStart: () => void }) {
  return (
    <div className="welcome-page">
      <div className="welcome-card">
        <div className="welcome-icon">🌸</div>
        <h1 className="welcome-title">Welcome to Quillmarsh</h1>
        <p className="welcome-text">
          Quillmarsh forecasts your financial future — not your spending history.
          <br />
          Set up your accounts, income, and bills once, then watch your forecast grow.
        </p>
        <p className="welcome-step">The first step is to plant a seed — add your first account.</p>
        <Button size="lg" label="Add your first account" onClick={onStart} />
        <a className="welcome-link" href={productSiteUrl} target="_blank" rel="noopener noreferrer">
          Visit quillmarsh.app ↗
        </a>
      </div>
    </div>
  );
}
