// The workspace choices of the forms that can put a row into a sandbox: the live plan first, then each sandbox.
import type { Sandbox } from '../api';
import { MILESTONE_SHOWS_ON, WORKSPACES, type Choice } from '../format';

const choice = (s: Sandbox, suffix = ''): Choice => ({ value: String(s.id), label: `${s.label}${suffix}` });

// "Workspace": "Live forecast", then each sandbox by its label.
export const workspaceChoices = (sandboxes: readonly Sandbox[]): Choice[] => [...WORKSPACES, ...sandboxes.map((s) => choice(s))];

// "Show on": "Global (Dashboard)", then each sandbox as "{label} (Rudider)".
export const showOnChoices = (sandboxes: readonly Sandbox[]): Choice[] => [...MILESTONE_SHOWS_ON, ...sandboxes.map((s) => choice(s, ' (Rudider)'))];
