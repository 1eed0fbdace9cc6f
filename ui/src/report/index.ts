export { failureText, reportSwallowed, swallowAndReport } from './reportSwallowed';
export { ErrorBoundary } from './ErrorBoundary';
