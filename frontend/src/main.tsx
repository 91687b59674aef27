import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './styles/fonts.css';
import './styles/themes.css';
import './styles/base.css';
import './styles/components.css';
import './styles/shell.css';
import { App } from './App';
import { api } from './api';
import { firstAttempt } from './state/boot';
import { applyTheme, readTheme } from './state/storage';

// The boot's four calls go out first, so that the program answers them while the page draws its boot screen.
const firstLists = firstAttempt(api);

// The theme goes on the root element before anything is drawn, so the first frame has its colours.
applyTheme(readTheme());

const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <App firstLists={firstLists} />
    </StrictMode>,
  );
}
