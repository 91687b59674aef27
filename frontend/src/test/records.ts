// Test data that stands in for a command's JSON answer: a few columns of a row or document, taken as the
// whole type the page reads, as the transport takes the answer it receives.
export function fixture<T>(value: object): T {
  return value as T;
}
