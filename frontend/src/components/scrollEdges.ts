// Which edges of a box that scrolls sideways have more past them: the frame's data-more attribute, which the style
// sheet reads to fade those edges. Half a pixel of slack, as zoomed pages scroll by fractions.
export interface SidewaysScroll {
  scrollLeft: number;
  clientWidth: number;
  scrollWidth: number;
}

export function moreEdges({ scrollLeft, clientWidth, scrollWidth }: SidewaysScroll): string {
  const edges: string[] = [];
  if (scrollLeft > 0.5) edges.push('left');
  if (scrollLeft + clientWidth < scrollWidth - 0.5) edges.push('right');
  return edges.join(' ');
}
