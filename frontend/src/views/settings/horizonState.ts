// The horizon fields as one reducer: the end year, the choice it stands for and the custom field's text, which
// may not be a year at all.
import { CUSTOM_HORIZON, customYearError, endYearError, endYearForChoice, horizonChoice, typedEndYear } from './horizon';

export interface HorizonState {
  endYear: number;
  choice: string;
  customText: string;
}

// The fields as a stored end year sets them.
export const horizonStart = (endYear: number, year: number): HorizonState => ({ endYear, choice: horizonChoice(endYear, year), customText: String(endYear) });

export type HorizonAction =
  | { type: 'choose'; choice: string; year: number }
  | { type: 'typeYear'; text: string }
  // New settings from the store start the fields again.
  | { type: 'stored'; endYear: number; year: number };

export function horizonReducer(state: HorizonState, action: HorizonAction): HorizonState {
  switch (action.type) {
    case 'choose': {
      const endYear = endYearForChoice(action.choice, state.endYear, action.year);
      return { choice: action.choice, endYear, customText: String(endYear) };
    }
    case 'typeYear':
      return { ...state, customText: action.text, endYear: typedEndYear(action.text, state.endYear) };
    case 'stored':
      return horizonStart(action.endYear, action.year);
  }
}

// The custom field is judged by its text; a listed choice by the year it gives.
export const horizonError = (state: HorizonState, year: number): string | null =>
  state.choice === CUSTOM_HORIZON ? customYearError(state.customText, year) : endYearError(state.endYear, year);
