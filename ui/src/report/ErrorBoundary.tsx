import { Component, Fragment, type ErrorInfo, type ReactNode } from 'react';
import { reportSwallowed } from './reportSwallowed';

interface Props {
  /** What the children draw, in a few words, for the log ("the Home screen"). */
  what: string;
  /** Drawn instead of the children once they threw; `retry` draws them afresh. */
  fallback: (retry: () => void) => ReactNode;
  /** When it changes, the children are tried again by themselves. */
  retryOn?: unknown;
  children: ReactNode;
}

interface State {
  failed: boolean;
  /** Counts the tries, so a retry starts the children with fresh state. */
  attempt: number;
  retryOn: unknown;
}

/**
 * Keeps an exception thrown while drawing a part of a window inside that
 * part: it is logged and the fallback takes the part's place, so the rest of
 * the window keeps working.
 */
export class ErrorBoundary extends Component<Props, State> {
  state: State = { failed: false, attempt: 0, retryOn: this.props.retryOn };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: Props, state: State): Partial<State> | null {
    if (Object.is(props.retryOn, state.retryOn)) return null;
    return { retryOn: props.retryOn, failed: false, attempt: state.failed ? state.attempt + 1 : state.attempt };
  }

  componentDidCatch(error: unknown, _info: ErrorInfo): void {
    reportSwallowed(`drawing ${this.props.what}`, error);
  }

  private readonly retry = () => this.setState((state) => ({ failed: false, attempt: state.attempt + 1 }));

  render(): ReactNode {
    if (this.state.failed) return this.props.fallback(this.retry);
    return <Fragment key={this.state.attempt}>{this.props.children}</Fragment>;
  }
}
