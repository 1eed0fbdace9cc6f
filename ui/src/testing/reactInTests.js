// What `react` is in the tests: Preact's compatibility layer, as in the
// pages, plus the `act` that React exports and the layer does not.
export * from 'preact/compat';
export { default } from 'preact/compat';
export { act } from './act';
