import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './styles/fonts.css';
import './styles/themes.css';
import './styles/base.css';
import './styles/components.css';
import './styles/shell.css';
import { App } from './App';
import { api } from './api';
import { firstAttempt, listsWithin } from './state/boot';
import { applyTheme, readTheme } from './state/storage';

// How long the page waits for the boot's first answers before it draws the boot screen.
const bootScreenAfterMs = 200;

// The boot's four calls go out first, so that the program answers them while the page's script is still running.
const firstLists = firstAttempt(api);

// The theme goes on the root element before anything is drawn, so the first frame has its colours.
applyTheme(readTheme());

const root = document.getElementById('root');
if (root) {
  void listsWithin(firstLists, bootScreenAfterMs).then((initialLists) =>
    createRoot(root).render(
      <StrictMode>
        <App firstLists={firstLists} initialLists={initialLists} />
      </StrictMode>,
    ),
  );
}
