export { failureText, reportSwallowed, swallowAndReport } from './reportSwallowed';
